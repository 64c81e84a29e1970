#pragma once
// An analytics collector on 127.0.0.1 that acknowledges every batch and keeps what it received: how often
// each record id arrived, and each record's name and fields by id.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace App::Testing
{

class LoopbackCollector
{
public:
    /// Listens on a free port of 127.0.0.1.
    LoopbackCollector()
    {
        server.Post("/collect",
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        const auto body = nlohmann::json::parse(request.body);
                        std::lock_guard lock(mutex);
                        for (const auto& record : body["records"])
                        {
                            const std::string id = record["id"].get<std::string>();
                            ++received[id];
                            records[id] = record;
                        }
                        response.set_content("{\"accepted\":" + std::to_string(body["records"].size()) + "}",
                                             "application/json");
                    });
        port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackCollector()
    {
        server.stop();
        listener.join();
    }
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    /// "http://127.0.0.1:<port>/collect".
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/collect"; }
    /// How often each record id arrived.
    std::map<std::string, int> Received() const
    {
        std::lock_guard lock(mutex);
        return received;
    }
    /// Each record received, by id, as the collector got it.
    std::map<std::string, nlohmann::json> Records() const
    {
        std::lock_guard lock(mutex);
        return records;
    }

private:
    httplib::Server server;
    std::thread listener;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, int> received;
    std::map<std::string, nlohmann::json> records;
};

} // namespace App::Testing
