#include "engine/backend/sdl_common/png_io.h"

#include <SDL_image.h>
#include <zlib.h>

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

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  out.insert(out.end(), b, b + 4);
}

void put_chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  put_u32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  put_u32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

// The surface as PNG bytes (8-bit RGBA), compressed for speed: a screenshot is taken in the middle
// of a game and must not hold up its frame. Each row is stored as the difference from the row
// above, which flat areas and repeated tiles shrink well. Empty when it cannot be encoded.
std::vector<uint8_t> encode_png(SDL_Surface* surface) {
  SurfacePtr converted;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return {};
    surface = converted.get();
  }
  if (surface->w <= 0 || surface->h <= 0 || SDL_LockSurface(surface) != 0) return {};
  const size_t row_bytes = static_cast<size_t>(surface->w) * 4;
  std::vector<uint8_t> filtered((row_bytes + 1) * static_cast<size_t>(surface->h));
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * surface->pitch;
    uint8_t* out = filtered.data() + static_cast<size_t>(y) * (row_bytes + 1);
    if (y == 0) {
      out[0] = 0;  // none
      std::copy(row, row + row_bytes, out + 1);
      continue;
    }
    const uint8_t* above = row - surface->pitch;
    out[0] = 2;  // up
    for (size_t i = 0; i < row_bytes; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
  }
  SDL_UnlockSurface(surface);

  uLongf packed_size = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, filtered.data(), static_cast<uLong>(filtered.size()),
                Z_BEST_SPEED) != Z_OK)
    return {};

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  put_u32(header, static_cast<uint32_t>(surface->w));
  put_u32(header, static_cast<uint32_t>(surface->h));
  // 8 bits per channel, colour with alpha, deflate, a filter type per row, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  put_chunk(png, "IHDR", header.data(), header.size());
  put_chunk(png, "IDAT", packed.data(), packed_size);
  put_chunk(png, "IEND", nullptr, 0);
  return png;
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
  const std::vector<uint8_t> bytes = surface ? encode_png(surface) : std::vector<uint8_t>();
  if (bytes.empty()) {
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
