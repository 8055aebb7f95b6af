varying vec2 vpos;
void main() { gl_Position = ftransform(); vpos = gl_Vertex.xy; }
