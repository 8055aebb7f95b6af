#pragma once
// The library's notion of time: a tick count in milliseconds of the wall clock, and frame
// statistics advanced by updateTime. The statistics are process-wide, shared by every
// caller, unguarded (one thread, once per frame) and never reset.

namespace QVApp {

// Milliseconds of the wall clock (app/WallClock.h) as read through the tick source; only
// differences carry meaning.
double getTickCount();
// Replaces the wall clock behind getTickCount with source (a tick count in milliseconds),
// so that time can be driven deterministically; nullptr restores the wall clock, the default.
void setTickSource(double (*source)());

// Advances the statistics to now (a tick count). The first call ever starts the first
// measuring window with a frame time of 0; a window closes on the first call more than
// 1000 ms after it began, counting that call, and only then do fps and the ratio change.
void updateTime(double now);
// Milliseconds between the last two updateTime calls (0 at start).
double getFrameTime();
// The tick count passed to the last updateTime (0 at start).
double getCurrentTime();
// Frames per second of the last completed window (60 at start).
double getFPS();
// Target rate / measured rate of the last completed window (1 at start).
double getFpsRatio();
// The frame rate aimed at (60 at start); it enters the ratio when the next window closes.
void setTargetFps(double fps);

}  // namespace QVApp
