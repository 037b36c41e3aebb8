/*
 * Turns a folder's catalogue of drawing callbacks into PNG pictures, packed atlases and their
 * plists, and collects what was drawn for the contact sheet. write_folder passes the loose
 * pictures and then the sheets through one Writer, which renders each item on its own canvas
 * before saving or packing it. Rendered surfaces are owned by the WrittenFolder, while its contact
 * sections hold plain pointers to them, so the surfaces have to outlive any use of the sections.
 * The first failed write ends the run with a message in *error; files written before it stay on
 * disk.
 */
#include "tools/art/folder_writer.h"

#include <fstream>

#include "tools/art/atlas.h"

namespace art {
namespace {

SurfacePtr render(const Artwork& artwork) {
  Canvas canvas(artwork.size.w, artwork.size.h);
  artwork.draw(canvas.cr(), artwork.size.w, artwork.size.h);
  return canvas.take_surface();
}

// Frame i is painted at layout.frames[i], so the layout has to list its frames in the same order
// as the input. Positions come from the sizes of rendered surfaces, hence the explicit 1.0 instead
// of the default that render uses.
SurfacePtr compose_atlas(const AtlasLayout& layout, const std::vector<cairo_surface_t*>& frames) {
  Canvas canvas(layout.width, layout.height, 1.0);
  cairo_t* cr = canvas.cr();
  for (size_t i = 0; i < frames.size(); ++i) {
    cairo_set_source_surface(cr, frames[i], layout.frames[i].x, layout.frames[i].y);
    cairo_paint(cr);
  }
  return canvas.take_surface();
}

bool write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test brings out errors that buffering would hide, such as a full disk. A
  // file that failed to open also ends up false here.
  return static_cast<bool>(out.flush());
}

class Writer {
 public:
  Writer(const std::filesystem::path& folder, WrittenFolder* out, std::string* error)
      : folder_(folder), out_(out), error_(error) {}

  bool pictures(const std::vector<Artwork>& pictures, const std::string& title) {
    ContactSection section{title, {}};
    for (const Artwork& picture : pictures) {
      SurfacePtr surface = render(picture);
      if (!save(surface.get(), folder_ / picture.name)) return false;
      // Saving comes first because keep takes ownership and leaves the local surface empty.
      section.items.push_back({picture.name, keep(std::move(surface))});
    }
    out_->sections.push_back(std::move(section));
    return true;
  }

  bool sheet(const SheetArt& sheet, const std::string& title) {
    ContactSection section{title + " " + sheet.plist, {}};
    std::vector<FrameBox> boxes;
    std::vector<cairo_surface_t*> frames;
    for (const Artwork& frame : sheet.frames) {
      // The pointer refers to the cairo surface itself, not to the vector element that owns it, so
      // it stays valid when later frames make the vector grow.
      cairo_surface_t* surface = keep(render(frame));
      boxes.push_back({frame.name, 0, 0, surface_width(surface), surface_height(surface)});
      frames.push_back(surface);
      section.items.push_back({frame.name, surface});
    }
    const AtlasLayout layout = pack_frames(boxes);
    const std::filesystem::path plist = folder_ / sheet.plist;
    const std::filesystem::path atlas = std::filesystem::path(plist).replace_extension(".png");
    // The composed atlas is a temporary that lives until this statement ends, long enough to be
    // saved; only the separate frames are kept.
    if (!save(compose_atlas(layout, frames).get(), atlas)) return false;
    if (!write_text(plist, sheet_plist(layout, atlas.filename().string()))) {
      *error_ = "cannot write " + plist.string();
      return false;
    }
    // Counts the plist; save has already counted the PNG, so a finished sheet adds two.
    ++out_->files;
    out_->sections.push_back(std::move(section));
    return true;
  }

 private:
  bool save(cairo_surface_t* surface, const std::filesystem::path& file) {
    if (!save_png(surface, file)) {
      *error_ = "cannot write " + file.string();
      return false;
    }
    ++out_->files;
    return true;
  }

  cairo_surface_t* keep(SurfacePtr surface) {
    out_->surfaces.push_back(std::move(surface));
    return out_->surfaces.back().get();
  }

  std::filesystem::path folder_;
  WrittenFolder* out_;
  std::string* error_;
};

}  // namespace

bool write_folder(const FolderArt& art, const std::filesystem::path& folder,
                  const std::string& title, WrittenFolder* out, std::string* error) {
  Writer writer(folder, out, error);
  if (!writer.pictures(art.pictures, title + " pictures")) return false;
  for (const SheetArt& sheet : art.sheets) {
    if (!writer.sheet(sheet, title)) return false;
  }
  return true;
}

}  // namespace art
