#version 330 core
// Glyph coverage (red channel of the glyph texture on unit 0) shapes the
// letters; the colour comes from the vertex colour or, with texturecheck 1,
// from a lettering texture on unit 1 tinted by the vertex colour.

in vec2 texcoord;
in vec4 colour;
in float alpha;

uniform sampler2D glyph;     // unit 0, never set: keeps its default unit
uniform sampler2D texture1;  // lettering texture, unit 1
uniform int texturecheck;

out vec4 fragColour;

// Window pixels per repeat of the lettering texture: the grain runs on
// across neighbouring glyphs instead of restarting in each one.
const float letteringScale = 160.0;

void main() {
    float coverage = texture(glyph, texcoord).r;
    vec4 result;
    if (texturecheck == 1) {
        // As on the grid fills: the vertex colour tints the texture as
        // strongly as its alpha says.
        vec3 lettering = texture(texture1, gl_FragCoord.xy / letteringScale).rgb;
        result = vec4(lettering * mix(vec3(1.0), colour.rgb, colour.a), 1.0);
    } else {
        result = colour;
    }
    result.a *= coverage * alpha;
    fragColour = result;
}
