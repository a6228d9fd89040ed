#version 330 core
// Glyph coverage (red channel of the glyph texture on unit 0) shapes the
// letters; the colour comes from the vertex colour or, with texturecheck 1,
// from a lettering texture on unit 1 combined with the vertex colour.
//
// With "outline" above 0 the letters are made to read on anything: their
// colour gets a floor on its brightness and a near-black halo surrounds
// them. The halo is the coverage grown by that many pixels, kept in the
// green channel of the font's glyph atlas; the quad reaches past the glyph
// into the empty texels around it so the halo has room.

in vec2 texcoord;
in vec4 colour;
in float alpha;

uniform sampler2D glyph;     // unit 0, never set: keeps its default unit
uniform sampler2D texture1;  // lettering texture, unit 1
uniform int texturecheck;
uniform float outline;       // halo radius in pixels; 0 plain letters

out vec4 fragColour;

// Window pixels per repeat of the lettering texture: the grain runs on
// across neighbouring glyphs instead of restarting in each one.
const float letteringScale = 160.0;

const vec3 lumaWeights = vec3(0.2126, 0.7152, 0.0722);
// Linear luminance every outlined letter reaches: about 6:1 against the halo.
const float leastLuminance = 0.3;
const vec3 haloColour = vec3(0.06, 0.04, 0.02);
const float haloStrength = 1.0;

// Raises a colour to the least luminance: brightened up to twice, which
// keeps its hue, then whitened for the rest, so dark tints turn pale while
// strong ones stay strong.
vec3 lifted(vec3 c) {
    // c^3 <= c^2.2 on [0, 1]: a colour bright enough by the cube is bright
    // enough, and keeps its value, without the cost of two powers.
    vec3 k = clamp(c, 0.0, 1.0);
    if (dot(k * k * k, lumaWeights) >= leastLuminance) return c;
    vec3 lin = pow(k, vec3(2.2));
    float l = dot(lin, lumaWeights);
    if (l >= leastLuminance) return c;
    if (l > 1e-4) lin *= min(leastLuminance / l, 2.0);
    float highest = max(max(lin.r, lin.g), lin.b);
    if (highest > 1.0) lin /= highest;
    l = dot(lin, lumaWeights);
    if (l < leastLuminance) lin = mix(lin, vec3(1.0), (leastLuminance - l) / (1.0 - l));
    return pow(lin, vec3(1.0 / 2.2));
}

void main() {
    vec2 glyphTexel = texture(glyph, texcoord).rg;
    float coverage = glyphTexel.r;
    // Texels with neither letter nor halo would blend to nothing: every
    // pixel keeps its colour. Discarded, whole groups of them skip the
    // colour work.
    if (coverage == 0.0 && (outline <= 0.0 || glyphTexel.g == 0.0)) discard;
    vec3 letter;
    float letterAlpha = 1.0;
    if (texturecheck == 1) {
        vec3 lettering = texture(texture1, gl_FragCoord.xy / letteringScale).rgb;
        if (outline > 0.0) {
            // The vertex colour gives the hue, the lettering its grain; a
            // colour alpha of 0.5 or more is the colour alone.
            float grain = 0.8 + 0.4 * dot(lettering, lumaWeights);
            letter = mix(lettering, colour.rgb * grain, clamp(colour.a * 2.0, 0.0, 1.0));
        } else {
            // As on the grid fills: the vertex colour tints the texture as
            // strongly as its alpha says.
            letter = lettering * mix(vec3(1.0), colour.rgb, colour.a);
        }
    } else {
        letter = colour.rgb;
        letterAlpha = colour.a;
    }
    if (outline <= 0.0) {
        fragColour = vec4(letter, letterAlpha * coverage * alpha);
        return;
    }

#ifndef BRIGHT_LETTERS
    // The program built with BRIGHT_LETTERS draws only letters the drawer
    // has found bright enough already, which lifting would leave as they are.
    letter = lifted(letter);
#endif
    float halo = glyphTexel.g;
    // The letter over its halo.
    float front = coverage * letterAlpha;
    float back = halo * haloStrength * letterAlpha * (1.0 - front);
    float total = front + back;
    vec3 rgb = total > 0.0 ? (letter * front + haloColour * back) / total : letter;
    fragColour = vec4(rgb, total * alpha);
}
