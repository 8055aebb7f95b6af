/*
 * Runs the play command as a child process and works its window from outside: Xlib reads the
 * pixels and asks for closing, while xdotool, run in a shell, finds, types and resizes. start()
 * has to come first, because it sets the pid, display name, window id and log path the other
 * methods read. The window id is kept as decimal text, empty while none is known. A positive pid
 * means a child not yet reaped.
 */
#include "PlayProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ToolRun.h"

// Last: Xlib's macros (None, Bool, Status) would break the test framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace hosttest {

PlayProcess::~PlayProcess() {
    // After wait() has reaped the child pid is -1, and kill(-1, SIGKILL) would hit every process
    // this user may signal.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool PlayProcess::start(const std::string& display, const std::vector<std::string>& arguments,
                        const std::string& logPath) {
    displayName = display;
    logFile = logPath;
    // Everything the child needs is made before the fork: after it only system calls run.
    std::vector<std::string> environment = {"DISPLAY=" + display};
    // An inherited DISPLAY is dropped so that the child finds only the one set above.
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string(*variable).rfind("DISPLAY=", 0) != 0) environment.push_back(*variable);
    std::vector<char*> envp;
    // These pointers lead into the strings' own buffers, so the vector must not change from here
    // until execve.
    for (std::string& variable : environment) envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    std::vector<std::string> words = {FFGL_HOST_TOOL, "play"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    // O_CLOEXEC closes the originals at execve; the copies dup2 makes lack that flag and stay open
    // as 0, 1 and 2.
    const int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    pid = fork();
    if (pid == 0) {
        // Covers a test that crashes, where the destructor never runs.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(logFd, 2);
        dup2(nothing, 0);
        dup2(nothing, 1);
        execve(FFGL_HOST_TOOL, argv.data(), envp.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent; wait() then
        // returns 127.
        _exit(127);
    }
    close(logFd);
    close(nothing);
    // The first window of the display whose name is play's; --sync waits for it to be mapped.
    const ToolRun found = runShell("DISPLAY=" + display + " timeout 30 xdotool search --sync --onlyvisible --name '^ffgl-host play' 2>&1 | head -1");
    window = found.output.substr(0, found.output.find('\n'));
    // A pipeline's status is normally that of head, so a failed search shows as empty text or as a
    // message that is not all digits.
    if (found.status != 0 || window.empty() || window.find_first_not_of("0123456789") != std::string::npos) {
        lastError = "no play window came: " + found.output + "\n" + log();
        // The child may still be running here; pid is kept so that the destructor can end it.
        window.clear();
        return false;
    }
    return true;
}

ffglmedia::Image PlayProcess::capture() const {
    ffglmedia::Image picture;
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr || window.empty()) return picture;
    const Window id = std::stoul(window);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, id, &attributes) != 0) {
        XImage* image = XGetImage(display, id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image != nullptr) {
            picture = ffglmedia::Image(attributes.width, attributes.height);
            for (int y = 0; y < attributes.height; ++y)
                for (int x = 0; x < attributes.width; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    // X counts rows from the top: at height 36, y = 0 goes to row 35.
                    picture.setPixel(x, attributes.height - 1 - y,
                                     {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                      static_cast<uint8_t>(pixel), 255});
                }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return picture;
}

bool PlayProcess::key(const std::string& name) const {
    // The key goes to whichever window has the focus, hence the wait for it first.
    return runShell("DISPLAY=" + displayName + " xdotool windowfocus --sync " + window + " key " + name + " 2>&1").status == 0;
}

bool PlayProcess::resize(int width, int height) const {
    return runShell("DISPLAY=" + displayName + " xdotool windowsize --sync " + window + " " + std::to_string(width) + " " +
                    std::to_string(height) + " 2>&1")
               .status == 0;
}

bool PlayProcess::closeWindow() const {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr || window.empty()) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    // Closing the connection also flushes the queued event to the server.
    XCloseDisplay(display);
    return sent;
}

void PlayProcess::signal(int number) const {
    if (pid > 0) kill(pid, number);
}

int PlayProcess::wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid > 0) {
        int status = 0;
        // Checked before the deadline, so even wait(0) notices a child that has already ended.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // pid stays set on a timeout, so wait() can be called again.
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string PlayProcess::log() const {
    std::ifstream file(logFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string lineStartingWith(const std::string& log, const std::string& prefix) {
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

}  // namespace hosttest
