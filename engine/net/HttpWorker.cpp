/*
 * Runs libcurl transfers on a thread of its own. submit() queues a job and wakes that thread;
 * run() takes the queue, makes a Transfer of each job, lets curl move data and posts what finished
 * for takeAnswers(). The mutex guards jobs_, answers_ and stop_, while the transfers belong to the
 * thread alone and need no lock.
 */
#include "engine/net/HttpWorker.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace engine {

// Owns one easy handle. Curl holds pointers to this object and to its error buffer, so it lives
// behind a unique_ptr and keeps its address while the vector of active transfers grows or shrinks.
struct HttpWorker::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

CURLM* asMulti(void* p) {
    return static_cast<CURLM*>(p);
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpWorker::Transfer*>(user);
    const size_t bytes = size * count;
    // The limit is 32 * 1048576 = 33554432 bytes; a body of just that size is still accepted, and
    // the chunk that would pass it is not stored.
    if (transfer->body.size() + bytes > HttpWorker::MaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

void initialiseCurlOnce() {
    // curl_global_init is not thread-safe; the first worker is made on the main thread.
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next worker tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl failed to start");
    });
}

std::string errorText(const HttpWorker::Transfer& t, CURLcode code, long status) {
    // Tested first, because the abort from appendBody also reaches us as a curl write error with a
    // less useful text.
    if (t.tooLarge) return "the answer is larger than " + std::to_string(HttpWorker::MaxBodyBytes) + " bytes";
    if (code != CURLE_OK) return t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
    // Curl counts a 404 as a completed transfer, so the status needs its own test.
    if (status >= 400) return "HTTP/1.1 " + std::to_string(status);
    return {};
}

}  // namespace

HttpWorker::HttpWorker() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not make a transfer set");
    // Started last, since run() uses multi_ straight away.
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    curl_multi_wakeup(asMulti(multi_));
    // The join must come before the cleanup, as run() uses the multi handle until it returns.
    thread_.join();
    curl_multi_cleanup(asMulti(multi_));
}

void HttpWorker::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // Without the wakeup a new job could wait out the poll's full second. This is a multi call
    // that curl allows from another thread.
    curl_multi_wakeup(asMulti(multi_));
}

std::vector<HttpWorker::Answer> HttpWorker::takeAnswers() {
    std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
}

void HttpWorker::run() {
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            // Jobs still queued at this point get no answer; HttpSystem finishes their requests
            // itself.
            if (stop_) break;
            // Swapped out under the lock, so that starting the transfers does not hold up
            // submit().
            jobs.swap(jobs_);
        }
        startJobs(jobs, active);
        int running = 0;
        curl_multi_perform(asMulti(multi_), &running);
        collectFinished(active);
        // Sleeps until a socket is ready, a wakeup comes or 1000 ms pass. A wakeup sent before the
        // poll begins ends it at once, so a job queued in between is not missed.
        curl_multi_poll(asMulti(multi_), nullptr, 0, 1000, nullptr);
    }
    // Shutting down: whatever is still in flight is dropped unanswered.
    for (const auto& t : active) curl_multi_remove_handle(asMulti(multi_), t->easy);
}

void HttpWorker::startJobs(std::deque<Job>& jobs, std::vector<std::unique_ptr<Transfer>>& active) {
    for (Job& job : jobs) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->easy = curl_easy_init();
        CURL* e = transfer->easy;
        if (!e) {
            std::lock_guard lock(mutex_);
            // A failure is posted as an answer as well, so that the request does not stay pending.
            answers_.push_back({job.id, "libcurl could not make a transfer", {}, 0});
            continue;
        }
        // Curl copies the URL, so the job may go once the loop is over.
        curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
        // Keeps curl from using signals for timeouts, which does not suit a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.timeoutMs);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "wuxia-merge");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(e, CURLOPT_PRIVATE, transfer.get());
        if (curl_multi_add_handle(asMulti(multi_), e) != CURLM_OK) {
            std::lock_guard lock(mutex_);
            answers_.push_back({job.id, "libcurl could not start the transfer", {}, 0});
            // The Transfer is destroyed here and cleans up its easy handle.
            continue;
        }
        active.push_back(std::move(transfer));
    }
}

void HttpWorker::collectFinished(std::vector<std::unique_ptr<Transfer>>& active) {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        // Gives back the Transfer pointer that startJobs() stored with CURLOPT_PRIVATE.
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Copied now, because msg is no longer valid once its handle is removed.
        const CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        Answer answer{t->id, errorText(*t, code, status), std::move(t->body), status};
        // The handle must leave the multi set before the erase below, which destroys the Transfer
        // and cleans the handle up.
        curl_multi_remove_handle(asMulti(multi_), t->easy);
        std::erase_if(active, [t](const auto& a) { return a.get() == t; });
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
    }
}

}  // namespace engine
