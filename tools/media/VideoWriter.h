#pragma once
// A video file encoded by Debian's ffmpeg program from frames piped into it: H.264, HAP or
// ProRes 4444 in MP4, QuickTime or Matroska (see VideoFormat.h), or Matroska on standard
// output, with an optional sound track taken from another file. The program rather than the
// libraries, for the reasons VideoReader.h gives; ffmpeg runs from an argument vector, takes
// the rows of the bottom-row-first frames top row first, and pads a size the codec cannot take.
//
// The encoder runs in a process group of its own and finishes the file when its input ends,
// so that a video stays playable when this process is interrupted or killed.
#include <string>
#include <vector>

#include "media/ChildProcess.h"
#include "media/Image.h"
#include "media/VideoFormat.h"

namespace ffglmedia {

struct VideoSettings {
    std::string codec;      // empty: the container's default
    int quality = -1;       // -1: the codec's default
    std::string soundPath;  // a file whose first audio stream becomes the sound; empty: none
    // That stream's codec and length: a sound the container takes and that lasts the whole
    // video is copied as it is (and cut where the video ends); any other is encoded.
    std::string soundCodec;
    double soundSeconds = 0;
    double videoSeconds = 0;  // the video's expected length; 0: not known
    bool loopSound = false;   // the sound from its start again at its end, as a looped clip plays it
    int standardOutput = 1; // where "-" writes: the descriptor of this process's real output
};

class VideoWriter {
public:
    VideoWriter() = default;
    // Finishes the file as close() does.
    ~VideoWriter() { close(); }
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Starts encoding into `path` (replaced if it exists; "-": standard output) at `frameRate`
    // frames per second. The container comes from the extension; a size the codec cannot
    // take gets columns added at the right and rows at the bottom (transparent where the codec
    // keeps alpha, else black). The sound, when given, is copied or encoded (see
    // VideoSettings), cut at the video's end when longer and, encoded, padded with silence
    // when shorter, so that no frame is lost.
    // False with error() set when an argument is out of range, the container is unknown or does
    // not take the codec, the output cannot be written, the sound file cannot be read, or
    // ffmpeg cannot run.
    bool open(const std::string& path, int width, int height, double frameRate,
              const VideoSettings& settings);
    // H.264 with the sound of a WAV file (or none).
    bool open(const std::string& path, int width, int height, double frameRate,
              const std::string& wavPath = std::string());
    // Appends one frame of the size given to open(). A frame of another size is refused and
    // the video goes on; false with error() set then, or when the encoder has stopped.
    bool writeFrame(const Image& frame);
    // Ends the input and waits for ffmpeg to finish the file. False with error() set when it
    // failed or no frame was written; false as well when nothing was open.
    bool close();

    bool isOpen() const { return encoder.isRunning(); }
    // The encoder's argument vector of the last open() that started it; it reads the frames
    // from "pipe:0".
    const std::vector<std::string>& command() const { return encoderCommand; }
    int framesWritten() const { return frameCount; }
    // The size of the encoded picture: the frames' size, padded where the codec needs it.
    int encodedWidth() const { return paddedWidth; }
    int encodedHeight() const { return paddedHeight; }
    const std::string& error() const { return lastError; }

private:
    bool fail(const std::string& reason);

    ChildProcess encoder;
    std::vector<iovec> rows;  // of the frame in hand, top row first
    std::vector<std::string> encoderCommand;
    std::string videoPath;
    int videoWidth = 0;
    int videoHeight = 0;
    int paddedWidth = 0;
    int paddedHeight = 0;
    int frameCount = 0;
    std::string lastError;
};

}  // namespace ffglmedia
