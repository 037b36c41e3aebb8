#include "engine/backend/sdl/renderer_kind.h"

#include <cctype>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#if defined(__SANITIZE_THREAD__)
#define QUIB_NO_CHILD_PROBE 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUIB_NO_CHILD_PROBE 1
#endif
#endif

namespace engine::sdl {
namespace {

// OpenGL's name for the string that names the rasterizer.
constexpr unsigned kGlRenderer = 0x1F01;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool rasterizes_in_software(SDL_Renderer* renderer, std::string* described) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string name = info.name ? info.name : "";
  if (described) *described = name;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || name == "software") return true;
  if (name.rfind("opengl", 0) != 0) return false;
  // The renderer's context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = get_string ? get_string(kGlRenderer) : nullptr;
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  if (described) *described = name + ": " + gl;
  const std::string l = lower(gl);
  for (const char* soft :
       {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "gdi generic"}) {
    if (l.find(soft) != std::string::npos) return true;
  }
  return false;
}

RendererProbe::RendererProbe() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(QUIB_NO_CHILD_PROBE)
  int fds[2];
  if (pipe(fds) != 0) return;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (child == 0) {
    // The child: its own connection to the display, a hidden window and the renderer SDL picks;
    // it answers in one line and leaves at once, running no exit handler of the parent's.
    close(fds[0]);
    std::string answer;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
      SDL_Renderer* renderer =
          window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
      if (renderer) {
        std::string described;
        const bool soft = rasterizes_in_software(renderer, &described);
        answer = std::string(soft ? "1 " : "0 ") + described + "\n";
      }
    }
    if (!answer.empty() && write(fds[1], answer.data(), answer.size()) < 0) _exit(1);
    _exit(answer.empty() ? 1 : 0);
  }
  close(fds[1]);
  pid_ = child;
  fd_ = fds[0];
#endif
}

std::optional<RendererKind> RendererProbe::answer() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(QUIB_NO_CHILD_PROBE)
  if (pid_ < 0) return std::nullopt;
  // Long enough for a slow driver to start, short enough that a stuck one is soon given up.
  constexpr int kWaitMs = 5000;
  std::string answer;
  pollfd p{fd_, POLLIN, 0};
  char buffer[256];
  while (answer.find('\n') == std::string::npos) {
    const int ready = poll(&p, 1, kWaitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  close(fd_);
  fd_ = -1;
  const bool answered = answer.find('\n') != std::string::npos && answer.size() >= 2;
  if (!answered) kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (!answered || (answer[0] != '0' && answer[0] != '1')) return std::nullopt;
  RendererKind kind;
  kind.software = answer[0] == '1';
  kind.described = answer.substr(2, answer.find('\n') - 2);
  return kind;
#else
  return std::nullopt;
#endif
}

RendererProbe::~RendererProbe() {
  // Never asked: the child is not left behind.
  if (pid_ >= 0) answer();
}

}  // namespace engine::sdl
