// The thread that carries out HTTP transfers with libcurl, all of them at once on one multi handle.
// The main thread hands it jobs and collects answers; neither side touches the other's data outside the
// lock. Destroying the worker aborts what is in flight and joins the thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpWorker {
public:
    struct Job {
        uint64_t id = 0;
        std::string url;
        long timeoutMs = 0;
    };
    struct Answer {
        uint64_t id = 0;
        std::string error;  // empty on success
        std::string body;
        long responseCode = 0;
    };

    // Bodies above this size are refused rather than held in memory.
    static constexpr size_t MaxBodyBytes = 32u << 20;

    struct Transfer;  // one transfer in flight (inside the worker only)

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(Job job);
    // The answers that arrived since the last call, in arrival order.
    std::vector<Answer> takeAnswers();

private:
    void run();
    void startJobs(std::deque<Job>& jobs, std::vector<std::unique_ptr<Transfer>>& active);
    void collectFinished(std::vector<std::unique_ptr<Transfer>>& active);

    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::mutex mutex_;
    std::deque<Job> jobs_;
    std::vector<Answer> answers_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
