// The HTTP/ICY response head and body as a server sends them: a loopback server
// answers the library's request with the input, and the connection reads the
// head and the whole body (plain or chunked). Redirect targets are left out
// (they would reach other hosts); the URL fuzzer covers their resolution.
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "audio/httpconnection.h"
#include "tests/fuzz/fuzzsupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// One serving thread for the whole run: a thread started per input cost more
// than the input itself (sanitizer set-up and tear-down of every thread).
struct Server
{
    int fd = -1;
    int port = 0;
    std::mutex mutex;
    std::condition_variable wake;
    const std::string *answer = nullptr; // guarded by mutex; set until served
    std::thread thread;

    Server()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        FUZZ_CHECK(::bind(fd, reinterpret_cast<sockaddr *>(&addr), len) == 0);
        FUZZ_CHECK(::listen(fd, 16) == 0);
        FUZZ_CHECK(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0);
        port = ntohs(addr.sin_port);
        thread = std::thread([this] { serve(); });
        thread.detach(); // lives as long as the process
    }

    // Serves pAnswer to the next connection; finished() waits for it.
    void start(const std::string &pAnswer)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        answer = &pAnswer;
        wake.notify_all();
    }

    void finished()
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return answer == nullptr; });
    }

    void serve()
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return answer != nullptr; });
            const std::string *current = answer;
            lock.unlock();
            answerOnce(*current);
            lock.lock();
            answer = nullptr;
            wake.notify_all();
        }
    }

    // Reads the request head, sends the answer, waits for the client to hang
    // up and resets the connection: no connection lingers in TIME_WAIT, so
    // thousands of runs a second do not run out of loopback ports.
    void answerOnce(const std::string &pAnswer) const
    {
        const int client = ::accept(fd, nullptr, nullptr);
        if (client < 0)
            return;
        const timeval wait{3, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        const linger reset{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, size_t(n));
        }
        for (size_t sent = 0; sent < pAnswer.size();) {
            const ssize_t n =
                ::send(client, pAnswer.data() + sent, pAnswer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += size_t(n);
        }
        ::shutdown(client, SHUT_WR);
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(client);
    }
};

std::string withoutRedirectTargets(std::string pText)
{
    for (size_t i = 0; i + 8 <= pText.size(); ++i) {
        if (strncasecmp(pText.c_str() + i, "location", 8) == 0)
            pText[i] = 'X';
    }
    return pText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Server &server = *new Server; // never destroyed: its thread outlives main()
    fuzzsupport::Input in(data, size);
    const std::string answer = withoutRedirectTargets(in.restText());

    server.start(answer);
    audio::HttpRequestOptions options;
    options.agent = "fuzz";
    options.timeoutMs = 2000;
    options.readTimeoutMs = 2000;
    int error = 0;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/live";
    auto connection = audio::HttpConnection::open(url, options, &error);
    if (connection) {
        FUZZ_CHECK(connection->status() >= 200 && connection->status() < 300);
        for (const std::string &line : connection->headerLines())
            FUZZ_CHECK(line.find('\n') == std::string::npos);
        connection->header("icy-metaint");
        uint8_t buffer[4096];
        size_t body = 0;
        for (int n; (n = connection->read(buffer, sizeof buffer)) > 0;)
            body += size_t(n);
        FUZZ_CHECK(body <= answer.size());
    } else {
        FUZZ_CHECK(error != 0);
    }
    connection.reset(); // the server waits for the hang-up
    server.finished();
    return 0;
}
