// GLSL ES 3.00 sources of the renderer's programs (they also run as WebGL 2).
#pragma once

namespace platform::gl::shaders {

// Lit or unlit meshes: ambient plus one directional light, a soft rim, distance fog. Parts are
// drawn instanced: each instance brings its model and normal matrices and its colour.
//
// Both stages are specialised by the same defines (TEXTURED, RIM, FOG, UNLIT). The light is worked
// out per vertex: a software renderer (or a phone's GPU) pays for every instruction on every pixel,
// and the parts are smooth and small enough on the screen for the difference not to show. The fog
// follows the depth along the view, which stays exact when interpolated across a large triangle
// like the ground; the pixel stage only clamps it and mixes.
inline const char* kMeshVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProj;
uniform float uRim;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uEye;
uniform vec3 uForward;
uniform vec2 uFog;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vLight;
out vec3 vGlow;
#endif
out vec4 vColor;
#ifdef FOG
out float vFog;
#endif
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vec3 light = vec3(1.0);
    vec3 glow = vec3(0.0);
#ifndef UNLIT
    vec3 n = normalize(iNormal * aNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * diffuse;
#ifdef RIM
    float edge = 1.0 - max(dot(n, normalize(uEye - world.xyz)), 0.0);
    glow = vec3(edge * edge * edge * uRim);
#endif
#endif
#ifdef TEXTURED
    vUv = aUv;
    vLight = light;
    vGlow = glow;
    vColor = iColor;
#else
    vColor = vec4(iColor.rgb * light + glow, iColor.a);
#endif
#ifdef FOG
    vFog = (dot(world.xyz - uEye, uForward) - uFog.x) / (uFog.y - uFog.x);
#endif
    gl_Position = uViewProj * world;
}
)";

inline const char* kMeshFragmentBody = R"(
precision mediump float;
#ifdef TEXTURED
in vec2 vUv;
in vec3 vLight;
in vec3 vGlow;
uniform sampler2D uTex;
#endif
in vec4 vColor;
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uTex, vUv);
    color.rgb = color.rgb * vLight + vGlow;
#endif
#ifdef FOG
    color.rgb = mix(color.rgb, uFogColor, clamp(vFog, 0.0, 1.0));
#endif
    fragColor = color;
}
)";

// The sky: a vertical gradient at the far plane, drawn after the opaque parts where none stands.
inline const char* kSkyVertex = R"(#version 300 es
out float vY;
void main() {
    // Two triangles over the view (0-1-2, 2-1-3 as a strip).
    vec2 p = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vY = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.99999, 1.0);
}
)";

inline const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in float vY;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vY)), 1.0); }
)";

// Quads streamed each frame: particles, sprites and blob shadows. Without a texture each quad is
// a soft round dot.
inline const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline const char* kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uUseTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTex > 0.5) {
        c *= texture(uTex, vUv);
    } else {
        float d = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.3, 1.0, d);
    }
    if (c.a < 0.003) discard;
    fragColor = c;
}
)";

// A picture laid over the window texel for texel, or stretched (window_copy.h, ui_layer.h). High
// precision throughout: at half precision a phone's GPU would read the far pixels of a window
// over 2048 wide from their neighbours' texels, and llvmpipe copies only a full-precision read of
// the texture straight to the window with its integer code.
inline const char* kPictureFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform highp sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace platform::gl::shaders
