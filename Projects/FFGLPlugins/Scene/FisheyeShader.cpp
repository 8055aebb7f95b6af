// The fisheye pass: the input quad's own vertex position drives a radial warp that magnifies
// the centre and keeps every sampled coordinate inside the picture (scaled by maxCoords).
// Written once for both GL profiles, on the shader prelude (gfx/ShaderPrelude.h).
const char* vertexShader =
    "VARYING vec2 vpos; void main() { gl_Position = qvTransform * qvPosition; vpos = qvPosition.xy; }";

const char* pixelShader =
    "VARYING vec2 vpos; uniform sampler2D texture; uniform float fishy; uniform vec2 maxCoords; "
    "void main(void) { vec2 texCoord; vec2 normCoord = vpos; float r = "
    "length(normCoord); normCoord /= r; float phi = atan(normCoord.y, normCoord.x); float pr = "
    "(r * r) / sqrt( 2.0); r = mix(r, pr, fishy); normCoord.x = r * cos(phi); normCoord.y = r "
    "* sin(phi); texCoord = normCoord / 2.0 + 0.5; texCoord *= maxCoords; FRAGMENT_COLOUR = "
    "texture2D(texture, texCoord); }";
