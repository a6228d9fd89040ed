#version 330 core
// Line colour, optionally fading out with the distance from a pixel: the
// board's lattice lines show only in a disc around the cursor.

uniform vec4 bordercolor;
uniform ivec2 pos;       // cursor pixel, origin bottom-left
uniform int faderange;   // pixels at which the line has vanished
uniform int fadecheck;   // 1: fade around pos

out vec4 fragColour;

void main() {
    vec4 result = bordercolor;
    if (fadecheck == 1) {
        float distanceToCursor = distance(gl_FragCoord.xy, vec2(pos) + vec2(0.5));
        float reach = max(float(faderange), 1.0);
        // Full strength at the cursor, easing out to nothing at the range.
        float fade = 1.0 - smoothstep(0.0, reach, distanceToCursor);
        result.a *= fade;
    }
    fragColour = result;
}
