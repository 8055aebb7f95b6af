// The fisheye pass: the input quad's own vertex position drives a radial warp that magnifies
// the centre and keeps every sampled coordinate inside the picture (scaled by maxCoords).
const char* vertexShader =
    "varying vec2 vpos; void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; "
    "vpos = gl_Vertex.xy; gl_FrontColor = gl_Color; gl_TexCoord[0] = gl_TextureMatrix[0] * "
    "gl_MultiTexCoord0; }";

const char* pixelShader =
    "varying vec2 vpos; uniform sampler2D texture; uniform float fishy; uniform vec2 maxCoords; "
    "void main(void) { vec2 texCoord = gl_TexCoord[0].xy; vec2 normCoord = vpos; float r = "
    "length(normCoord); normCoord /= r; float phi = atan(normCoord.y, normCoord.x); float pr = "
    "(r * r) / sqrt( 2.0); r = mix(r, pr, fishy); normCoord.x = r * cos(phi); normCoord.y = r "
    "* sin(phi); texCoord = normCoord / 2.0 + 0.5; texCoord *= maxCoords; gl_FragColor = "
    "texture2D(texture, texCoord); }";
