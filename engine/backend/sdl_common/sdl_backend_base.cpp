/*
 * Passes picture and text work to the canvas and sound to an optional player. attach must come
 * first, because the picture calls use canvas_ without a check, while the sound calls do nothing
 * when sound_ is null. Measuring, rendering and preparing text share one font cache, so a font
 * opened by one is there for the others.
 */
#include "engine/backend/sdl_common/sdl_backend_base.h"

#include "engine/backend/sdl_common/png_io.h"

namespace engine::sdl {

void SdlBackendBase::attach(RendererPtr renderer) {
  // The canvas was given a raw pointer to the old renderer, so it goes before that renderer does.
  canvas_.reset();
  renderer_ = std::move(renderer);
  canvas_ = std::make_unique<Canvas>(renderer_.get(), frame_);
}

std::optional<LoadedTexture> SdlBackendBase::load_texture(const std::vector<uint8_t>& png_bytes) {
  return canvas_->add_texture(decode_picture(png_bytes));
}

std::optional<LoadedTexture> SdlBackendBase::load_picture(const std::vector<uint8_t>& png_bytes,
                                                          const PictureKeeping& keeping) {
  std::optional<LoadedTexture> loaded = canvas_->add_picture(decode_picture(png_bytes), keeping);
  // The picture at its own size is gone once it is kept smaller.
  if (loaded) {
    const std::optional<PixelSize> kept = canvas_->kept_size(loaded->id);
    // A picture of 200 by 100 kept at 100 by 50 compares 5000 with 20000 and trims the heap; one
    // kept whole skips that cost.
    if (kept && kept->width * kept->height < loaded->width_px * loaded->height_px)
      sdl::return_freed_memory();
  }
  return loaded;
}

void SdlBackendBase::release_texture(uint32_t id) { canvas_->release_texture(id); }

std::optional<Size> SdlBackendBase::measure_text(const TextRequest& request) {
  auto layout = layout_text(fonts_, request);
  if (!layout) return std::nullopt;
  return Size(static_cast<float>(layout->width), static_cast<float>(layout->height));
}

std::optional<LoadedTexture> SdlBackendBase::render_text(const TextRequest& request) {
  // Keeps two outcomes apart: no value when the font cannot be opened, an empty LoadedTexture when
  // the text gives no surface.
  if (!fonts_.get(request.font_path, request.size_px)) return std::nullopt;
  SurfacePtr text = sdl::render_text(fonts_, request);
  if (!text) return LoadedTexture{};
  return canvas_->add_short_lived_texture(text);
}

void SdlBackendBase::warm_up(const std::vector<uint32_t>& textures) {
  textures_warmed_ += static_cast<uint64_t>(canvas_->draw_unseen(textures));
}

// The surface is thrown away; what remains is the opened font and the glyphs SDL_ttf caches in it,
// ready for render_text.
void SdlBackendBase::prepare_text(const TextRequest& request) {
  if (fonts_.get(request.font_path, request.size_px)) sdl::render_text(fonts_, request);
}

void SdlBackendBase::preload_sound(const std::string& full_path) {
  if (sound_) sound_->preload(full_path);
}

unsigned SdlBackendBase::play_sound(const std::string& full_path, bool loop, float pitch, float pan,
                                    float gain) {
  return sound_ ? sound_->play(full_path, loop, pitch, pan, gain) : 0;
}

void SdlBackendBase::set_effects_volume(float volume) {
  if (sound_) sound_->set_volume(volume);
}
void SdlBackendBase::pause_all_sounds() {
  if (sound_) sound_->pause_all();
}
void SdlBackendBase::resume_all_sounds() {
  if (sound_) sound_->resume_all();
}
void SdlBackendBase::pause_music() {
  if (sound_) sound_->pause_music();
}
void SdlBackendBase::resume_music() {
  if (sound_) sound_->resume_music();
}

}  // namespace engine::sdl
