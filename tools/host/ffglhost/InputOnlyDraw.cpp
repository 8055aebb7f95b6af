/*
 * Draws with GL's fixed-function pipeline, so it needs a context that still offers immediate mode
 * and the matrix stacks, with no shader program in use.
 */
#include "ffglhost/InputOnlyDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace ffglhost {

void drawInputOnly(const HostFramebuffer& target, const HostTexture& input) {
    target.bind();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, input.name());
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    // With identity matrices, corners at -1 and 1 fill the viewport exactly.
    glTexCoord2f(0.0f, 0.0f), glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f), glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f), glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f), glVertex2f(-1.0f, 1.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Waits for the drawing to complete, so that a time taken around this call covers the work and
    // not just its queueing.
    glFinish();
}

}  // namespace ffglhost
