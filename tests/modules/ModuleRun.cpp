/*
 * Takes one plug-in module from loading to unloading: start() reads its generation, which chooses
 * the GL profile and the host profile, then instantiates it; each drawn frame lands in the target
 * that picture() reads back. The instantiating, parameter and drawing calls run between enter()
 * and leave(), so the random numbers they use come from the run's own state. Frame time comes from
 * the process-wide virtual clock, which the caller steps before each round of frames.
 */
#include "ModuleRun.h"

#include <cstdlib>

#include "ffglhost/VirtualClock.h"

namespace modulestest {

namespace {

constexpr FFUInt32 kShake = 0;

}  // namespace

SharedClock::SharedClock() {
    ffglhost::virtualclock::switchOn(ffglhost::virtualClockStart);
}

SharedClock::~SharedClock() {
    ffglhost::virtualclock::switchOff();
}

void SharedClock::step() {
    ffglhost::virtualclock::advance(1.0 / kFramesPerSecond);
}

ModuleRun::ModuleRun(headless::HeadlessGLContext* sharedContext) : gl(sharedContext ? *sharedContext : ownContext) {
    // The state the runtime's generator starts in, as if seeded with 1.
    char* runtimeState = initstate(1, randomState, sizeof randomState);
    // initstate() also makes the new state current, so the previous one goes back at once.
    setstate(runtimeState);
}

ModuleRun::~ModuleRun() {
    stop();
    ownContext.destroy();
}

bool ModuleRun::fail(const std::string& what) {
    lastError = what;
    if (!plugin.failures().empty()) lastError += ": " + plugin.failures().front();
    return false;
}

void ModuleRun::enter() {
    gl.makeCurrent();
    // leave() needs the state returned here, so the pair must not nest: a second enter() would
    // store randomState over it.
    outsideState = setstate(randomState);
}

void ModuleRun::leave() {
    setstate(outsideState);
}

bool ModuleRun::start(const std::string& modulePath, const RunSetup& setup, const ffglhost::Image& picture) {
    if (!plugin.load(modulePath)) return fail(plugin.error());
    if (!plugin.identify()) return fail(plugin.error());
    const bool ffgl2 = plugin.generation() == ffglhost::Generation::Ffgl2;
    if (!gl.isValid() && !gl.create(kSurfaceWidth, kSurfaceHeight,
                                    ffgl2 ? headless::GLProfile::Core : headless::GLProfile::Compatibility))
        return fail(gl.error());
    enter();
    session = std::make_unique<ffglhost::HostSession>(
        plugin, ffgl2 ? ffglhost::ffgl2HostProfile() : *ffglhost::hostProfile(2), kFramesPerSecond, false);
    instance = std::make_unique<ffglhost::PluginInstance>(plugin);
    // The result is kept rather than returned so that leave() runs whichever step fails.
    const bool started = session->open() && input.create(picture, setup.paddedInput) &&
                         target.create(setup.width, setup.height, setup.windowSystem) &&
                         session->instantiate(*instance, {0, 0, FFUInt32(setup.width), FFUInt32(setup.height)});
    leave();
    return started || fail("the module could not be opened and instantiated");
}

bool ModuleRun::frame() {
    enter();
    session->advanceFrame();
    const bool drawn = session->processFrame(*instance, {&input}, target);
    leave();
    return drawn || fail("FF_PROCESSOPENGL failed");
}

bool ModuleRun::frameWithShake(bool pressed) {
    enter();
    const bool set = instance->setParameter(kShake, pressed ? 1.0f : 0.0f);
    leave();
    return (set || fail("FF_SETPARAMETER failed")) && frame();
}

ffglhost::Image ModuleRun::picture() {
    gl.makeCurrent();
    return target.read();
}

void ModuleRun::stop() {
    if (!gl.isValid()) return;
    gl.makeCurrent();
    // The instance goes before its session, and the GL objects while their context is current; the
    // library comes last, since de-instantiating still runs its code.
    if (instance && instance->isLive()) instance->deinstantiate();
    instance.reset();
    session.reset();
    target.release();
    input.release();
    plugin.unload();
}

}  // namespace modulestest
