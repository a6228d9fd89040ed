#version 330 core
// Lines: grid frames, the instanced row and column lines of a lattice, and
// object borders. Same placement as the fills: NDC = position / zoom + move.

layout(location = 0) in vec2 position;        // lattice x, y
layout(location = 1) in vec2 instanceOffset;  // per-instance offset (0 for a frame)

uniform vec2 move;
uniform float zoom;

// With singleormultiple 1 and vertexinstancecheck 1 only the instances
// instanceid .. instanceid + instancerange - 1 are drawn.
uniform int vertexid;
uniform int vertexrange;
uniform int instanceid;
uniform int instancerange;
uniform int vertexinstancecheck;
uniform int singleormultiple;

void main() {
    vec2 lattice = position + instanceOffset;
    gl_Position = vec4(lattice / zoom + move, 0.0, 1.0);
    bool outside = gl_InstanceID < instanceid || gl_InstanceID >= instanceid + instancerange;
    if (singleormultiple == 1 && vertexinstancecheck == 1 && outside) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // beyond the far plane: clipped
    }
}
