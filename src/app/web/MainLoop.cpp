#include "app/MainLoop.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

namespace App
{

namespace
{

struct Loop
{
    std::function<bool()> frame;
    std::function<int()> finish;
};

void RunOneFrame(void* argument)
{
    auto* loop = static_cast<Loop*>(argument);
    if (loop->frame())
    {
        return;
    }
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
}

} // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish)
{
    // Frames come from the page's animation frames (0 = as the display refreshes); the call unwinds
    // to the page and never returns here.
    auto* loop = new Loop{std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(RunOneFrame, loop, 0, 1);
    return 0;
}

bool MainLoopPacesItself()
{
    return false;
}

void IdleInBackground() {}

} // namespace App
