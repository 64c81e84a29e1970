/*
 * Collects results under a lock and gives them up in one swap, so a concurrent Push is held up
 * only briefly.
 */
#include "engine/http/HttpResultQueue.h"

namespace Engine
{

void HttpResultQueue::Push(HttpResult result)
{
    std::lock_guard lock(mutex);
    results.push_back(std::move(result));
}

std::vector<HttpResult> HttpResultQueue::TakeAll()
{
    std::vector<HttpResult> taken;
    std::lock_guard lock(mutex);
    taken.swap(results);
    return taken;
}

} // namespace Engine
