#version 330 core
// Fills of grid backgrounds and of object instances.
//
// A vertex sits at lattice position (shape point + instance offset); the grid
// view turns that into NDC = position / zoom + move. The same vertex arrays
// serve the visible pass and the pick pass.

layout(location = 0) in vec4 positionTexcoord;  // lattice x, y; texture u, v
layout(location = 1) in vec4 vertexColour;      // tint; its alpha is the tint weight on textures
layout(location = 2) in float alphaFactor;
layout(location = 3) in vec3 selectShade;       // first pick id as red, green bytes / 255; shade
layout(location = 4) in vec2 instanceOffset;    // lattice point of the instance (0 for backgrounds)

uniform vec2 move;
uniform float zoom;

// Draw range: with singleormultiple 1 and vertexinstancecheck 1 only the
// instances instanceid .. instanceid + instancerange - 1 are drawn.
uniform int vertexid;
uniform int vertexrange;
uniform int instanceid;
uniform int instancerange;
uniform int vertexinstancecheck;
uniform int singleormultiple;

// Stain range: stainvertexinstancecheck 1 stains the instance range, 2 the
// instance range limited to the vertex range (an empty vertex range means
// every vertex), 3 the vertex range of every instance. Partial vertex ranges
// fade across the shape.
uniform int stainvertexid;
uniform int stainvertexrange;
uniform int staininstanceid;
uniform int staininstancerange;
uniform int stainvertexinstancecheck;
uniform int staincheck;

out vec2 texcoord;
out vec4 colour;
out float alpha;
out float shade;
out float stainWeight;
flat out int pickId;

bool inRange(int value, int first, int count) {
    return value >= first && value < first + count;
}

void main() {
    vec2 lattice = positionTexcoord.xy + instanceOffset;
    gl_Position = vec4(lattice / zoom + move, 0.0, 1.0);

    // Instances outside the range are moved beyond the far plane, so every
    // one of their primitives is clipped away whole.
    if (singleormultiple == 1 && vertexinstancecheck == 1 &&
        !inRange(gl_InstanceID, instanceid, instancerange)) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    }

    bool stained = false;
#ifndef VISIBLE_PASS
    if (staincheck == 1) {
        bool instanceStained = inRange(gl_InstanceID, staininstanceid, staininstancerange);
        bool vertexStained = inRange(gl_VertexID, stainvertexid, stainvertexrange);
        if (stainvertexinstancecheck == 1) stained = instanceStained;
        if (stainvertexinstancecheck == 2)
            stained = instanceStained && (stainvertexrange <= 0 || vertexStained);
        if (stainvertexinstancecheck == 3) stained = vertexStained;
    }
#endif
    stainWeight = stained ? 1.0 : 0.0;

    // The bytes were baked as byte / 255; round back to whole bytes.
    int firstId = int(selectShade.x * 255.0 + 0.5) * 256 + int(selectShade.y * 255.0 + 0.5);
    pickId = firstId + gl_InstanceID;

    texcoord = positionTexcoord.zw;
    colour = vertexColour;
    alpha = alphaFactor;
    shade = selectShade.z;
}
