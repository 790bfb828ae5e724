#include "engine/services/UrlOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

bool isOpenableUrl(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() <= scheme.size() || url.size() > 2048 ||
        url.compare(0, scheme.size(), scheme) != 0)
        return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    const char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#' && first != '@';
}

bool openUrlWith(const std::string& program, const std::string& url) {
    if (!isOpenableUrl(url)) {
        // The address itself is not logged: it may carry tokens.
        log("Services: refused to open an address that is not https");
        return false;
    }
    // Everything the child needs is prepared before fork: after it only exec and _exit run.
    std::string programCopy = program;
    std::string urlCopy = url;
    char* argv[] = {programCopy.data(), urlCopy.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        log("Services: cannot start %s (fork failed)", program.c_str());
        return false;
    }
    if (child == 0) {
        // The middle process exits at once; the opener is re-parented to init, which reaps it.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!started) log("Services: cannot start %s", program.c_str());
    return started;
}

void installDesktopUrlOpener() {
    Application::setUrlOpener([](const std::string& url) { return openUrlWith("xdg-open", url); });
}

}  // namespace engine
