#version 330 core
// Fills of grid backgrounds and object instances: the visible look, or in
// pick mode the flat id colour of the instance. Built a second time with
// VISIBLE_PASS defined for the plain visible draws, which then pay for
// neither the pick nor the stain code.

in vec2 texcoord;
in vec4 colour;
in float alpha;
in float shade;
in float stainWeight;
flat in int pickId;

uniform sampler2D surface;   // texture unit 0
uniform int texturecheck;    // 1: the surface is textured
uniform int staincheck;      // 1: tint the stained part
uniform vec4 staincolor;
uniform int selectcheck;     // 1: pick mode

out vec4 fragColour;

void main() {
#ifndef VISIBLE_PASS
    if (selectcheck == 1) {
        // Exact bytes for the read-back: red = id >> 8, green = id & 255,
        // and alpha 1 so blending leaves them as they are. An instance past
        // the last id (65535) has no two-byte colour: it reads as nothing
        // rather than as whatever id its clamped red would name.
        int id = pickId <= 65535 ? pickId : 0;
        fragColour = vec4(float(id >> 8) / 255.0, float(id & 255) / 255.0, 0.0, 1.0);
        return;
    }
#endif

    vec4 result;
    if (texturecheck == 1) {
        // On a texture the vertex colour is a tint, as strong as its alpha:
        // (0, 0, 0, 0) shows the picture as it is, (0, 0, 0, 0.6) darkens it.
        vec4 picture = texture(surface, texcoord);
        result.rgb = picture.rgb * mix(vec3(1.0), colour.rgb, colour.a);
        result.a = picture.a * alpha;
    } else {
        result = vec4(colour.rgb, colour.a * alpha);
    }

    // Shade 1 keeps the colour, 0 darkens the rim: board cells look domed.
    result.rgb *= mix(0.72, 1.0, shade);

#ifndef VISIBLE_PASS
    if (staincheck == 1 && stainWeight > 0.0) {
        float strength = 0.55 * stainWeight * staincolor.a;
        result.rgb = mix(result.rgb, staincolor.rgb, strength);
        result.a = max(result.a, strength);
    }
#endif
    fragColour = result;
}
