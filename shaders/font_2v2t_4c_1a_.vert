#version 330 core
// Glyph quads in window pixels (origin bottom-left): 2 position and 2
// texture coordinates, 4 colour components, 1 alpha factor.

layout(location = 0) in vec4 positionTexcoord;  // pixel x, y; glyph u, v
layout(location = 1) in vec4 vertexColour;
layout(location = 2) in float alphaFactor;

uniform mat4 projection;  // window pixels to NDC

out vec2 texcoord;
out vec4 colour;
out float alpha;

void main() {
    gl_Position = projection * vec4(positionTexcoord.xy, 0.0, 1.0);
    texcoord = positionTexcoord.zw;
    colour = vertexColour;
    alpha = alphaFactor;
}
