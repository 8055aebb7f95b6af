/*
 * Runs ffprobe on a file up to twice and leaves the parsing of its output to the readers in
 * VideoProbeOutput. The first run, for the picture, has to succeed and give a usable size, or the
 * whole probe fails with the file named in the error. The second, for the sound, only adds to the
 * VideoInfo that the first one filled.
 */
#include "media/VideoProbe.h"

#include "media/ChildProcess.h"
#include "media/FfmpegCommand.h"
#include "media/VideoProbeOutput.h"

namespace ffglmedia {

namespace {

// The first audio stream's codec and length; nothing when there is none.
void probeAudio(const std::string& path, VideoInfo& info) {
    ChildProcess ffprobe;
    std::string error;
    if (!ffprobe.start({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                        "stream=codec_name,duration:format=duration", "-of", "default=noprint_wrappers=1", "-i",
                        ffmpegFileUrl(path)},
                       ChildProcess::Pipe::FromOutput, error))
        return;
    const std::string output = ffprobe.readAll();
    if (ffprobe.wait()) readAudioProbe(output, info);
}

}  // namespace

bool probeVideo(const std::string& path, VideoInfo& info, std::string& error) {
    const std::string failure = "cannot read video " + path + ": ";
    ChildProcess ffprobe;
    if (!ffprobe.start({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                        "stream=width,height,r_frame_rate,avg_frame_rate,duration,field_order:stream_side_data=rotation:"
                        "format=duration",
                        "-of", "default=noprint_wrappers=1", "-i", ffmpegFileUrl(path)},
                       ChildProcess::Pipe::FromOutput, error)) {
        error = failure + error;
        return false;
    }
    const std::string output = ffprobe.readAll();
    if (!ffprobe.wait()) {
        error = failure + ffmpegFailure(ffprobe, path);
        return false;
    }
    if (!readVideoProbe(path, output, info, error)) {
        error = failure + error;
        return false;
    }
    // Comes after readVideoProbe(), which starts from a fresh VideoInfo and would wipe the audio
    // fields. A failed audio run is not an error: audioCodec stays empty, as for a file without
    // sound.
    probeAudio(path, info);
    return true;
}

}  // namespace ffglmedia
