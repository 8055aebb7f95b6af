#pragma once
// A VideoWriter fed from a thread of its own, so that the caller draws the next frame while
// ffmpeg takes the last one. At most `depth` frames are queued (the one going into ffmpeg
// among them): writeFrame() blocks while the queue is full. The caller hands its frame's
// pixels over and gets the buffer of a frame written earlier back, so that frames are neither
// copied nor allocated once the queue has its buffers.
//
// A frame that cannot be written ends the video: the frames after it are dropped, and the next
// writeFrame(), flush() or close() says why, as VideoWriter words it.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/Image.h"
#include "media/VideoWriter.h"

namespace ffglmedia {

class QueuedVideoWriter {
public:
    explicit QueuedVideoWriter(int depth = 2);
    // Finishes the file as close() does.
    ~QueuedVideoWriter();
    QueuedVideoWriter(const QueuedVideoWriter&) = delete;
    QueuedVideoWriter& operator=(const QueuedVideoWriter&) = delete;

    // As VideoWriter::open.
    bool open(const std::string& path, int width, int height, double frameRate,
              const VideoSettings& settings);
    // Queues `frame`, which comes back holding another frame's buffer (of any size, or none)
    // for the caller to fill. False with error() set when an earlier frame could not be
    // written or no video is open.
    bool writeFrame(Image& frame);
    // Waits until every queued frame is in ffmpeg; false with error() set when one failed.
    bool flush();
    // Writes what is queued and finishes the file as VideoWriter::close does.
    bool close();

    // Frames taken by writeFrame().
    int framesQueued() const { return queuedCount; }
    int encodedWidth() const { return writer.encodedWidth(); }
    int encodedHeight() const { return writer.encodedHeight(); }
    const std::string& error() const { return lastError; }

private:
    void writeQueued();
    bool noFrameLost();

    VideoWriter writer;  // the worker's alone while it runs
    size_t depth;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Image> queue;   // oldest first; the worker writes the front one
    std::vector<Image> spare;  // buffers of frames written
    bool closing = false;
    std::string failure;       // why the worker stopped writing
    std::thread worker;
    int queuedCount = 0;
    std::string lastError;
};

}  // namespace ffglmedia
