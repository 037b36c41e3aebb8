/*
 * Pictures are loaded once per backend and cached by full path, and named frames are cut from
 * them. Each texture carries the serial of the backend it was loaded under, and an entry whose
 * serial is not the current one is loaded again rather than reused. SpriteFrameCache builds on
 * this: it parses a sheet, gets its atlas from TextureCache, checks the frames against the real
 * picture size and only then files them by name. With no backend, sizes come from PNG headers and
 * textures have id 0.
 */
#include "engine/texture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/backend/backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite_sheet.h"
#include "engine/view.h"

namespace engine {
namespace {

Backend* current_backend() { return Director::instance().backend(); }

// Frame pixels one pixel of a picture covers when drawn at its design size.
float shown_scale() {
  const Director& d = Director::instance();
  const View* view = d.view();
  const float factor = d.content_scale_factor();
  // A view scale of 3 with a content scale factor of 2 gives 1.5. With no view yet, or a scale or
  // factor that is not positive, 1 is used, which also avoids a division by zero.
  return view && view->scale() > 0 && factor > 0 ? view->scale() / factor : 1.0f;
}

std::vector<PictureRegion> regions_of(const std::vector<SheetFrame>& frames) {
  std::vector<PictureRegion> regions;
  regions.reserve(frames.size());
  // As stored: a rotated frame covers h x w pixels of the atlas.
  for (const SheetFrame& f : frames)
    regions.push_back({f.x, f.y, f.rotated ? f.h : f.w, f.rotated ? f.w : f.h});
  return regions;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The slash is kept so a file name can be appended directly: "a/b.plist" gives "a/", and a bare
  // "b.plist" gives "".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The frames of the sheet beside a picture (the same name, ending in .plist) when that sheet's
// atlas is this picture: loaded ahead of its sheet, the atlas is then kept as the sheet draws it.
std::optional<std::vector<SheetFrame>> frames_of_sheet_beside(const std::string& picture) {
  const size_t dot = picture.rfind('.');
  // The dot must belong to the file name, not to a folder: "a.b/pic" has its last dot at 1 but its
  // name starts at 4, so it has no sheet. Without a slash, npos + 1 wraps to 0, the start of the
  // name.
  if (dot == std::string::npos || dot < picture.rfind('/') + 1) return std::nullopt;
  const std::string plist = picture.substr(0, dot) + ".plist";
  std::error_code error;
  if (!std::filesystem::is_regular_file(plist, error)) return std::nullopt;
  auto bytes = FileUtils::read_file(plist);
  if (!bytes) return std::nullopt;
  auto sheet = parse_sprite_sheet(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // A sheet that names another picture says nothing about this one. The paths are compared as
  // plain text, so a different spelling of the same file does not match.
  if (!sheet || folder_of(plist) + sheet->texture_file != picture) return std::nullopt;
  return std::move(sheet->frames);
}
uint64_t current_serial() {
  Backend* b = current_backend();
  return b ? b->serial() : 0;
}

uint32_t big_endian_u32(const std::vector<uint8_t>& b, size_t at) {
  // The caller makes sure four bytes exist from `at`. Widening each byte first keeps the shift by
  // 24 out of the sign bit of an int. Bytes 0, 0, 2, 128 give 640.
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         uint32_t{b[at + 3]};
}

// Without a backend nothing can be drawn, but a picture's size is still its real size: read it
// from the PNG header.
std::optional<LoadedTexture> png_header_size(const std::vector<uint8_t>& bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width and height of 4 each.
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()))
    return std::nullopt;
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
    return std::nullopt;
  const uint32_t w = big_endian_u32(bytes, 16), h = big_endian_u32(bytes, 20);
  // Sides up to 65536 are accepted, so the casts to int below cannot overflow.
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
  return LoadedTexture{0, static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

TexturePtr TextureCache::get(const std::string& picture_file) {
  const std::string path = FileUtils::instance().full_path_for(picture_file);
  if (path.empty()) {
    logf("picture not found: %s", picture_file.c_str());
    return nullptr;
  }
  return get_full_path(path);
}

TexturePtr TextureCache::get_full_path(const std::string& full_path) {
  return load(full_path, false, nullptr);
}

TexturePtr TextureCache::get_atlas(const std::string& full_path,
                                   const std::vector<SheetFrame>& frames) {
  return load(full_path, false, &frames);
}

void TextureCache::preload_full_path(const std::string& full_path) {
  // A failure here is silent and leaves no cache entry, so a later get() of the same picture tries
  // again and logs it.
  load(full_path, true, nullptr);
}

TexturePtr TextureCache::load(const std::string& full_path, bool quiet,
                              const std::vector<SheetFrame>* frames) {
  const uint64_t serial = current_serial();
  Backend* backend = current_backend();
  if (auto it = textures_.find(full_path);
      it != textures_.end() && it->second->backend_serial == serial) {
    // Loaded as a picture of its own before its sheet was read.
    if (frames && backend && it->second->backend_id != 0)
      backend->set_picture_regions(it->second->backend_id, regions_of(*frames));
    return it->second;
  }
  auto bytes = FileUtils::read_file(full_path);
  if (!bytes) {
    if (!quiet) logf("cannot read the picture %s", full_path.c_str());
    return nullptr;
  }
  std::optional<LoadedTexture> loaded;
  if (backend) {
    PictureKeeping keeping;
    keeping.shown_scale = shown_scale();
    keeping.source_path = full_path;
    // Frames handed in by the sheet's own loader win; the disk is searched for a sheet only when
    // there are none.
    if (frames) {
      keeping.regions = regions_of(*frames);
    } else if (auto beside = frames_of_sheet_beside(full_path)) {
      keeping.regions = regions_of(*beside);
    }
    loaded = backend->load_picture(*bytes, keeping);
  } else {
    loaded = png_header_size(*bytes);
  }
  if (!loaded || loaded->width_px <= 0 || loaded->height_px <= 0) {
    if (!quiet) logf("not a readable picture: %s", full_path.c_str());
    return nullptr;
  }
  auto texture = std::make_shared<const Texture>(
      Texture{loaded->id, loaded->width_px, loaded->height_px, serial});
  textures_[full_path] = texture;
  return texture;
}

void TextureCache::warm_up(const std::vector<std::string>& full_paths) const {
  Backend* backend = current_backend();
  if (!backend) return;
  std::vector<uint32_t> ids;
  for (const std::string& path : full_paths) {
    auto it = textures_.find(path);
    // Only pictures already loaded under the current backend are passed on; the others are
    // skipped, not loaded.
    if (it != textures_.end() && it->second->backend_serial == backend->serial() &&
        it->second->backend_id != 0)
      ids.push_back(it->second->backend_id);
  }
  if (!ids.empty()) backend->warm_up(ids);
}

std::vector<std::string> TextureCache::pictures_in_search_paths() {
  namespace fs = std::filesystem;
  const FileUtils& files = FileUtils::instance();
  std::vector<std::string> pictures;
  for (const std::string& folder : files.search_paths()) {
    const fs::path dir = (!folder.empty() && folder.front() == '/')
                             ? fs::path(folder)
                             : fs::path(files.asset_root()) / folder;
    std::error_code error;
    // A folder that is missing or fails part way ends only its own walk; the next search path is
    // still visited.
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_regular_file(error) && it->path().extension() == ".png")
        pictures.push_back(it->path().string());
    }
  }
  std::sort(pictures.begin(), pictures.end());
  // Search paths that overlap can list a file twice, and unique() drops only neighbours, hence the
  // sort before it.
  pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
  return pictures;
}

size_t TextureCache::pixel_bytes() const {
  size_t total = 0;
  for (const auto& [path, texture] : textures_)
    total += static_cast<size_t>(texture->width_px) * static_cast<size_t>(texture->height_px) * 4;
  return total;
}

size_t TextureCache::kept_bytes() const {
  size_t total = 0;
  for (const auto& [path, texture] : textures_) {
    // The owner is looked up by serial because a texture can outlive its backend. When the backend
    // is gone or gives no kept size, the full picture size is counted, at 4 bytes a pixel: 1024 x
    // 512 makes 2097152.
    const Backend* owner = Backend::find_live(texture->backend_serial);
    std::optional<PixelSize> kept;
    if (owner && texture->backend_id != 0) kept = owner->kept_size(texture->backend_id);
    const PixelSize size = kept.value_or(PixelSize{texture->width_px, texture->height_px});
    total += static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
  }
  return total;
}

void TextureCache::clear() {
  for (const auto& [path, texture] : textures_) {
    // An id means something only to the backend that issued it, so it goes back to that one, if
    // still live, and not to the current one. Texture pointers held elsewhere stay valid, but the
    // ids in them have been released.
    Backend* owner = Backend::find_live(texture->backend_serial);
    if (owner && texture->backend_id != 0) owner->release_texture(texture->backend_id);
  }
  textures_.clear();
}

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::add_sprite_frames_with_file(const std::string& plist_file) {
  const std::string path = FileUtils::instance().full_path_for(plist_file);
  if (path.empty()) {
    logf("sprite sheet not found: %s", plist_file.c_str());
    return false;
  }
  // A sheet counts as loaded only for the backend serial it was loaded under. After a change of
  // backend it is read again, and its frames replace the old ones, which point to the earlier
  // atlas.
  if (auto it = loaded_sheets_.find(path);
      it != loaded_sheets_.end() && it->second == current_serial())
    return true;
  auto bytes = FileUtils::read_file(path);
  std::string error;
  std::optional<SpriteSheet> sheet;
  if (bytes) {
    sheet = parse_sprite_sheet(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
  } else {
    error = "cannot be read";
  }
  if (!sheet) {
    logf("sprite sheet %s: %s", path.c_str(), error.c_str());
    return false;
  }
  // The atlas sits beside its property list, whichever search path the list came from.
  TexturePtr atlas =
      TextureCache::instance().get_atlas(folder_of(path) + sheet->texture_file, sheet->frames);
  if (!atlas) return false;
  // Every frame is checked before the first is stored, so a rejected sheet adds none of its
  // frames.
  for (const SheetFrame& f : sheet->frames) {
    if (!frame_fits_atlas(f, atlas->width_px, atlas->height_px)) {
      logf("sprite sheet %s: the frame %s lies outside its %dx%d atlas", path.c_str(),
           f.name.c_str(), atlas->width_px, atlas->height_px);
      return false;
    }
  }
  for (const SheetFrame& f : sheet->frames)
    frames_[f.name] = SpriteFrame{atlas, f.x, f.y, f.w, f.h, f.rotated};
  loaded_sheets_[path] = atlas->backend_serial;
  return true;
}

std::optional<SpriteFrame> SpriteFrameCache::find(const std::string& frame_name) const {
  auto it = frames_.find(frame_name);
  if (it == frames_.end()) return std::nullopt;
  // The caller gets a copy, so loading a sheet again does not change frames already handed out.
  return it->second;
}

void SpriteFrameCache::clear() {
  frames_.clear();
  // The loaded marks go with the frames; if they stayed, adding a sheet again would report success
  // while its names could not be found.
  loaded_sheets_.clear();
}

}  // namespace engine
