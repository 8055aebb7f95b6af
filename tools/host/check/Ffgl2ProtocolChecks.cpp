// The FFGL 2 protocol group: what only FFGL 2 asks of a plug-in and a host's buffers rely on.
// Every buffer the host hands over is followed by guard bytes that must stay as they were.
#include <algorithm>
#include <cstring>

#include "check/CheckGroups.h"
#include "check/PluginBench.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/Ffgl2Queries.h"
#include "check/GLDebugLog.h"

namespace ffglhost {
namespace {

// Not zero, so that a terminating zero written past the end shows up as a change.
constexpr unsigned char guard = 0xA5;
constexpr size_t guardBytes = 32;
// Bounds the loops over parameters when a plug-in announces a huge count: 5000 is treated as 1024.
constexpr FFUInt32 mostParameters = 1024;
constexpr int faultsShown = 4;

// "3 bytes" or "1 byte".
std::string bytesText(size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// The first faults of a list, one a line, with the count of all when there are more.
class FaultList {
public:
    void add(const std::string& fault) {
        // Counting goes on after the text stops growing: six faults give four lines and "(6 in
        // all)".
        if (++count <= faultsShown) text += fault + "\n";
    }
    bool empty() const { return count == 0; }
    std::string lines() const { return text + (count > faultsShown ? "(" + std::to_string(count) + " in all)\n" : ""); }

private:
    int count = 0;
    std::string text;
};

struct StringCode {
    FFUInt32 code;
    const char* name;
    // Whether the query is sent with the instance's identifier or with null.
    bool onInstance;
};

constexpr StringCode stringCodes[] = {{FF_GET_PARAM_GROUP, "FF_GET_PARAM_GROUP", false},
                                      {FF_GET_PARAM_DISPLAY_NAME, "FF_GET_PARAM_DISPLAY_NAME", true}};

// One copy into a buffer of maxToWrite zero bytes and the guard after them, long enough that a
// plug-in copying the whole string of `length` and its zero stays inside it; the bytes written
// past maxToWrite (0 when none).
size_t bytesPastBuffer(PluginLibrary& library, const StringCode& code, FFUInt32 number, void* instance,
                       FFUInt32 maxToWrite, size_t length, bool& answered) {
    // With maxToWrite 4 and a string of 10 the buffer has 4 + 10 + 32 = 46 bytes. A plug-in that
    // ignores the limit writes 11 bytes, still inside the buffer, and the answer is 7.
    std::vector<unsigned char> buffer(maxToWrite + length + guardBytes, guard);
    std::fill(buffer.begin(), buffer.begin() + maxToWrite, 0);
    FFGL2GetString query;
    std::memset(&query, 0, sizeof query);
    query.parameterNumber = number;
    query.buffer.address = reinterpret_cast<char*>(buffer.data());
    query.buffer.maxToWrite = maxToWrite;
    answered = !isFail(library.call(code.code, ffAddress(&query), code.onInstance ? instance : nullptr));
    size_t past = 0;
    // Keeps the furthest changed byte, so untouched bytes before it count as well.
    for (size_t i = maxToWrite; i < buffer.size(); ++i)
        if (buffer[i] != guard) past = i - maxToWrite + 1;
    return past;
}

void checkStringCopies(PluginLibrary& library, PluginInstance& instance, FFUInt32 count, CheckRecorder& recorder) {
    FaultList overruns, zeroFaults;
    int copies = 0;
    for (const StringCode& code : stringCodes)
        for (FFUInt32 number = 0; number < count; ++number) {
            std::string whole;
            // A parameter without such a string is passed over; `copies` tells later whether there
            // was anything to test.
            if (!copiedString(library, code.code, number, code.onInstance ? instance.identifier() : nullptr, whole))
                continue;
            ++copies;
            const std::string what = std::string(code.name) + " of parameter " + std::to_string(number);
            bool answered = false;
            const FFUInt32 length = static_cast<FFUInt32>(whole.size());
            // A string of 10 is tried with 1, 5 and 10 bytes. The last holds the characters but
            // not the zero, which catches a plug-in that adds it after a full copy. The lower
            // bound of 1 keeps size 0 for the separate test below.
            for (FFUInt32 maxToWrite : {1u, std::max(length / 2, 1u), std::max(length, 1u)})
                if (const size_t past =
                        bytesPastBuffer(library, code, number, instance.identifier(), maxToWrite, length, answered))
                    overruns.add(what + " with maxToWrite " + std::to_string(maxToWrite) + " wrote " + bytesText(past) +
                                 " past it");
            // No room at all must be refused, and nothing may be written; a plug-in can break both
            // rules for the same parameter.
            const size_t past = bytesPastBuffer(library, code, number, instance.identifier(), 0, length, answered);
            if (answered) zeroFaults.add(what + " with maxToWrite 0 answered success");
            if (past > 0) zeroFaults.add(what + " with maxToWrite 0 wrote " + bytesText(past));
        }
    // Without a single string the checks are skipped, since empty fault lists would otherwise pass
    // them untested.
    if (copies == 0) {
        const char* why = "no parameter has a group or a display name (FFGL 2.2 and 2.3)";
        recorder.skip("string copies stay within maxToWrite", why);
        recorder.skip("maxToWrite 0 answers FF_FAIL and writes nothing", why);
        return;
    }
    recorder.expect("string copies stay within maxToWrite", overruns.empty(), overruns.lines());
    recorder.expect("maxToWrite 0 answers FF_FAIL and writes nothing", zeroFaults.empty(), zeroFaults.lines());
}

// Every event parameter pressed and a frame drawn; then the count pending, the events written
// into a buffer of that many slots and spare ones after it, and the count again.
void checkEventCounts(PluginBench& bench, PluginInstance& instance, FFUInt32 count, CheckRecorder& recorder) {
    PluginLibrary& library = bench.library;
    for (FFUInt32 number = 0; number < count; ++number)
        if (answerNumber(library.call(FF_GETPARAMETERTYPE, ffNumber(number))) == FF_TYPE_EVENT)
            instance.setParameter(number, 1.0f);
    bench.advanceClock();
    bench.objectTarget.bind();
    instance.processFrame(bench.inputs(), bench.objectTarget.id());
    // A count of 0 and a null buffer ask only how many events are pending; the plug-in puts the
    // number into the query. It means nothing unless `answered` is true.
    const auto pending = [&](bool& answered) {
        FFGL2GetParameterEvents query = {0, nullptr};
        answered = !isFail(library.call(FF_GET_PARAMETER_EVENTS, ffAddress(&query), instance.identifier()));
        return query.count;
    };
    const char* name = "pending-event counts match what is then written";
    bool answered = false;
    const FFUInt32 before = pending(answered);
    if (!answered) return recorder.fail(name, "the count answered FF_FAIL");
    // Keeps a nonsense count from sizing the buffer below.
    if (before > 4096) return recorder.fail(name, "counts " + std::to_string(before) + " events pending");
    constexpr size_t spare = 4;
    // All bits set in both fields: a slot that differs in either one has been written to.
    const FFGL2ParameterEvent unwritten = {0xFFFFFFFFu, ~uint64_t(0)};
    std::vector<FFGL2ParameterEvent> events(before + spare, unwritten);
    FFGL2GetParameterEvents query = {before, events.data()};
    std::string faults;
    // With nothing pending no fetch is made, and the checks below see only untouched slots. With 3
    // pending, a query that comes back with 2 gives "3 pending, 2 written".
    if (before > 0 && isFail(library.call(FF_GET_PARAMETER_EVENTS, ffAddress(&query), instance.identifier())))
        faults += "fetching the " + std::to_string(before) + " events pending answered FF_FAIL\n";
    else if (before > 0 && query.count != before)
        faults += std::to_string(before) + " pending, " + std::to_string(query.count) + " written\n";
    for (size_t i = before; i < events.size(); ++i)
        if (events[i].parameterNumber != unwritten.parameterNumber || events[i].flags != unwritten.flags)
            faults += "an event was written into slot " + std::to_string(i) + ", past the " + std::to_string(before) +
                      " asked for\n";
    // Fetching is expected to empty the queue, so a second count above 0 means events would reach
    // the host twice.
    const FFUInt32 after = pending(answered);
    if (answered && after != 0) faults += std::to_string(after) + " still pending after all were fetched\n";
    recorder.expect(name, faults.empty(), faults);
}

void checkThumbnail(PluginLibrary& library, CheckRecorder& recorder) {
    const char* name = "thumbnail written within its size";
    // Asked twice: with null pixels for the size alone, then with a buffer of that size.
    FFGL2Thumbnail query = {0, 0, nullptr};
    if (isFail(library.call(FF_GET_THUMBNAIL, ffAddress(&query)))) return recorder.skip(name, "the plug-in has none");
    const FFUInt32 width = query.width, height = query.height;
    // Tested before the size is used, so that it cannot ask for an empty or enormous buffer.
    if (width == 0 || height == 0 || width > largestThumbnailSide || height > largestThumbnailSide)
        return recorder.fail(name, "answers the size " + std::to_string(width) + "x" + std::to_string(height));
    // Four bytes a pixel, multiplied as size_t: 160x120 gives 76800 bytes, with the 32 guard bytes
    // after them.
    const size_t bytes = size_t(width) * height * 4;
    std::vector<unsigned char> pixels(bytes + guardBytes, guard);
    query.pixels = pixels.data();
    std::string faults;
    if (isFail(library.call(FF_GET_THUMBNAIL, ffAddress(&query)))) faults += "answered FF_FAIL with a buffer\n";
    // The plug-in can change the query, so the size is compared with the copy taken after the
    // first call.
    if (query.width != width || query.height != height) faults += "answered another size with a buffer\n";
    for (size_t i = bytes; i < pixels.size(); ++i)
        if (pixels[i] != guard) {
            faults += "wrote past the " + std::to_string(bytes) + " bytes of " + std::to_string(width) + "x" +
                      std::to_string(height) + " pixels\n";
            // One report is enough, however many guard bytes changed.
            break;
        }
    recorder.expect(name, faults.empty(), faults);
}

// A life of an instance with GL's debug output on: its error messages, where the context has
// GL_KHR_debug.
void checkDebugOutput(PluginBench& bench, CheckRecorder& recorder) {
    const char* name = "no GL debug output errors";
    GLDebugLog log;
    if (!log.start()) return recorder.skip(name, "the context offers no GL_KHR_debug");
    // Makes an instance of its own after the log has started, so that errors raised while
    // instantiating are caught too.
    auto instance = instantiateAt(bench.library, bench.viewport());
    if (instance) {
        for (int frame = 0; frame < 3; ++frame) bench.frame(*instance, bench.objectTarget);
        // Before log.stop(), so that errors raised while the plug-in frees its objects still
        // count.
        instance->deinstantiate();
    }
    log.stop();
    recorder.expect(name, log.errors().empty(), log.errorText());
}

}  // namespace

void checkFfgl2Protocol(const CheckOptions& options, CheckRecorder& recorder) {
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    PluginLibrary& library = bench.library;
    const FFUInt32 count = std::min(answerNumber(library.call(FF_GETNUMPARAMETERS, ffNumber(0))), mostParameters);
    auto instance = instantiateAt(library, bench.viewport());
    // The string and event checks need an instance; without one the group ends here.
    if (!recorder.expect("an instance to check", instance != nullptr, "FF_INSTANTIATE_GL answered no instance")) return;
    checkStringCopies(library, *instance, count, recorder);
    checkEventCounts(bench, *instance, count, recorder);
    // The thumbnail is asked of the plug-in, not of an instance, and checkDebugOutput() makes its
    // own, so this one can go first.
    instance->deinstantiate();
    checkThumbnail(library, recorder);
    checkDebugOutput(bench, recorder);
}

}  // namespace ffglhost
