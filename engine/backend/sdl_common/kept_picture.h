#pragma once
// A picture kept smaller than its own pixels, at the size the window shows it: its regions (a
// sprite sheet's frames, or the whole picture) laid out at the kept scale, each scaled into its
// place on its own.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/sdl_common/sdl_handles.h"

namespace engine::sdl {

class KeptLayout {
 public:
  KeptLayout() = default;
  // `regions` of a picture of `art` pixels (empty: the whole picture) at `scale`. A scale of 1 or
  // more keeps the picture as it is. Each region keeps its place, scaled; where rounding would make
  // two of them meet, they are laid out in rows instead.
  KeptLayout(PixelSize art, const std::vector<PictureRegion>& regions, float scale);

  // True when the kept picture is the picture itself.
  bool unscaled() const { return unscaled_; }
  PixelSize size() const { return size_; }
  float scale() const { return scale_; }
  // The rectangle of the kept picture that shows the picture's own rectangle: a region's own
  // place, else the rectangle in proportion (within the region holding it, or the whole picture).
  SDL_FRect kept_rect(int x, int y, int w, int h) const;
  // The regions, in the picture's pixels and in the kept picture's, in the same order.
  const std::vector<PictureRegion>& art_regions() const { return art_; }
  const std::vector<PictureRegion>& kept_regions() const { return kept_; }
  bool operator==(const KeptLayout& o) const {
    return unscaled_ == o.unscaled_ && size_ == o.size_ && art_ == o.art_ && kept_ == o.kept_;
  }

 private:
  bool lay_out_in_place();
  void lay_out_in_rows();

  bool unscaled_ = true;
  float scale_ = 1;
  PixelSize art_size_;
  PixelSize size_;
  std::vector<PictureRegion> art_;
  std::vector<PictureRegion> kept_;
  std::unordered_map<uint64_t, size_t> index_;
};

// The picture's regions scaled into a new picture of the layout's size, each on its own, with the
// filter a renderer made now would scale them with when drawing (the scale-quality hint), so one
// drawn at its kept size shows the pixels a drawing scaled from the whole picture shows. `format`:
// the kept picture's pixel format. Null when SDL cannot make it.
SurfacePtr scale_to_layout(SDL_Surface* picture, const KeptLayout& layout, Uint32 format);

// Gives the memory of a picture decoded at its own size back to the system once it is freed: the
// C library would otherwise keep the freed blocks of large pictures in the process for later.
void return_freed_memory();

}  // namespace engine::sdl
