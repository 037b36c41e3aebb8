#include "engine/backend/sdl_common/png_io.h"

#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/backend/png_pixels.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine::sdl {

SurfacePtr decode_picture(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SurfacePtr raw(IMG_Load_RW(rw, 1));
  if (!raw) return nullptr;
  // One pixel format everywhere keeps blending and read-back predictable.
  if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* open_memory_sink(std::vector<uint8_t>* bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: the encoder writes straight through.
    if (offset != 0 || whence != RW_SEEK_CUR) return SDL_SetError("the PNG sink cannot seek");
    return static_cast<Sint64>(
        static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// Every write and the close are checked: a full disk must not leave a cut-short picture that
// reports success. Returns the errno of the failure, 0 when the file is complete.
int write_checked(const std::string& path, const std::vector<uint8_t>& bytes, bool* created) {
  struct stat before {};
  *created = ::stat(path.c_str(), &before) != 0 || S_ISREG(before.st_mode);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int failure = 0;
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && !failure) failure = errno;
  return failure;
}

}  // namespace

bool save_png(SDL_Surface* surface, const std::string& path) {
  std::vector<uint8_t> bytes;
  SDL_RWops* sink = surface ? open_memory_sink(&bytes) : nullptr;
  if (!sink || IMG_SavePNG_RW(surface, sink, 1) != 0 || bytes.empty()) {
    logf("cannot make the picture %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  bool regular = false;
  if (const int failure = write_checked(path, bytes, &regular); failure != 0) {
    logf("cannot write the picture %s: %s", path.c_str(), std::strerror(failure));
    // What was written is a cut-short picture; do not leave it to pass for a good one.
    if (regular) ::unlink(path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine::sdl

namespace engine {

std::optional<Pixels> read_png_pixels(const std::string& path) {
  auto bytes = FileUtils::read_file(path);
  if (!bytes) return std::nullopt;
  sdl::SurfacePtr s = sdl::decode_picture(*bytes);
  if (!s || SDL_LockSurface(s.get()) != 0) return std::nullopt;
  Pixels out;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    std::copy(row, row + s->w * 4, out.rgba.begin() + static_cast<long>(y) * s->w * 4);
  }
  SDL_UnlockSurface(s.get());
  return out;
}

}  // namespace engine
