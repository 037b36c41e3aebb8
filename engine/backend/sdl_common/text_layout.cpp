#include "engine/backend/sdl_common/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/log.h"

namespace engine::sdl {

FontCache::FontCache() {
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) logf("SDL2_ttf cannot start: %s", TTF_GetError());
}

FontCache::~FontCache() {
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& path, float size_px) {
  if (!ttf_ready_) return nullptr;
  const int px = std::max(1, static_cast<int>(std::lround(size_px)));
  auto key = std::make_pair(path, px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (failed_.count(path)) return nullptr;
  FontPtr font(TTF_OpenFont(path.c_str(), px));
  if (!font) {
    logf("cannot open the font %s: %s", path.c_str(), TTF_GetError());
    failed_.insert(path);
    return nullptr;
  }
  return fonts_.emplace(std::move(key), std::move(font)).first->second.get();
}

namespace {

int text_width(TTF_Font* font, const std::string& text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence that starts at text[i].
size_t code_point_length(std::string_view text, size_t i) {
  size_t j = i + 1;
  while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
  return j - i;
}

// Splits a piece too wide for one line between characters; every chunk but the last is a full
// line. Each chunk holds at least one character, so this always ends.
std::vector<std::string> break_between_characters(TTF_Font* font, std::string_view piece,
                                                  int max_width) {
  std::vector<std::string> chunks;
  std::string chunk;
  for (size_t i = 0; i < piece.size();) {
    const size_t n = code_point_length(piece, i);
    std::string longer = chunk + std::string(piece.substr(i, n));
    if (!chunk.empty() && text_width(font, longer) > max_width) {
      chunks.push_back(std::move(chunk));
      chunk = std::string(piece.substr(i, n));
    } else {
      chunk = std::move(longer);
    }
    i += n;
  }
  chunks.push_back(std::move(chunk));
  return chunks;
}

// Greedy word wrap of one paragraph (no '\n' inside). Spaces where a line breaks are dropped;
// spaces that open the paragraph are kept.
void wrap_paragraph(TTF_Font* font, std::string_view paragraph, int max_width,
                    std::vector<std::string>& out) {
  std::string line;
  bool line_open = false;
  bool first_line = true;
  for (size_t i = 0; i < paragraph.size();) {
    const size_t space_start = i;
    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
    const size_t word_start = i;
    while (i < paragraph.size() && paragraph[i] != ' ') ++i;
    const std::string_view spaces = paragraph.substr(space_start, word_start - space_start);
    const std::string_view word = paragraph.substr(word_start, i - word_start);
    if (word.empty()) {
      // Trailing spaces stay on their line while they fit and never open a line of their own.
      std::string longer = line + std::string(spaces);
      if (text_width(font, longer) <= max_width) line = std::move(longer);
      break;
    }
    if (line_open) {
      std::string longer = line + std::string(spaces) + std::string(word);
      if (text_width(font, longer) <= max_width) {
        line = std::move(longer);
        continue;
      }
      out.push_back(std::move(line));
      line.clear();
      line_open = false;
      first_line = false;
    }
    const std::string piece =
        (first_line ? std::string(spaces) : std::string()) + std::string(word);
    if (text_width(font, piece) <= max_width) {
      line = piece;
    } else {
      auto chunks = break_between_characters(font, piece, max_width);
      for (size_t c = 0; c + 1 < chunks.size(); ++c) out.push_back(std::move(chunks[c]));
      line = std::move(chunks.back());
      first_line = false;
    }
    line_open = true;
  }
  out.push_back(std::move(line));
}

std::vector<std::string> break_lines(TTF_Font* font, const std::string& text, int max_width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view paragraph = std::string_view(text).substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    if (max_width > 0) {
      wrap_paragraph(font, paragraph, max_width, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<TextLayout> layout_text(FontCache& fonts, const TextRequest& request) {
  TTF_Font* font = fonts.get(request.font_path, request.size_px);
  if (!font) return std::nullopt;
  TextLayout layout;
  if (request.text.empty()) return layout;

  // Break where the measured text breaks, then size the lines in the font actually drawn.
  TTF_Font* breaking_font = font;
  float max_width = request.max_width_px;
  if (request.layout_size_px > 0 && request.size_px > 0) {
    breaking_font = fonts.get(request.font_path, request.layout_size_px);
    if (!breaking_font) return std::nullopt;
    max_width *= request.layout_size_px / request.size_px;
  }
  // Line widths are whole pixels; the allowance keeps a width scaled there and back (93 * 4/3 *
  // 3/4) from losing a pixel.
  const int wrap_width =
      max_width > 0 ? std::max(1, static_cast<int>(std::floor(max_width + 0.001f))) : 0;
  layout.lines = break_lines(breaking_font, request.text, wrap_width);

  layout.line_skip = TTF_FontLineSkip(font);
  for (const std::string& line : layout.lines) {
    layout.line_widths.push_back(text_width(font, line));
    layout.width = std::max(layout.width, layout.line_widths.back());
  }
  layout.height =
      static_cast<int>(layout.lines.size() - 1) * layout.line_skip + TTF_FontHeight(font);
  return layout;
}

namespace {

int aligned_x(TextHAlign align, int block_width, int line_width) {
  switch (align) {
    case TextHAlign::Center:
      return (block_width - line_width) / 2;
    case TextHAlign::Right:
      return block_width - line_width;
    case TextHAlign::Left:
      break;
  }
  return 0;
}

void scale_alpha(SDL_Surface* surface, uint8_t alpha) {
  if (alpha == 255 || SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    // RGBA32 keeps alpha in the fourth byte of every pixel.
    for (int x = 0; x < surface->w; ++x)
      row[x * 4 + 3] = static_cast<uint8_t>(row[x * 4 + 3] * alpha / 255);
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

SurfacePtr render_text(FontCache& fonts, const TextRequest& request) {
  auto layout = layout_text(fonts, request);
  if (!layout || layout->width <= 0 || layout->height <= 0) return nullptr;
  TTF_Font* font = fonts.get(request.font_path, request.size_px);
  SurfacePtr block(
      SDL_CreateRGBSurfaceWithFormat(0, layout->width, layout->height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!block) return nullptr;
  SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
  const SDL_Color colour{request.color.r, request.color.g, request.color.b, 255};
  for (size_t i = 0; i < layout->lines.size(); ++i) {
    if (layout->line_widths[i] == 0) continue;
    SurfacePtr line(TTF_RenderUTF8_Blended(font, layout->lines[i].c_str(), colour));
    if (!line) continue;
    // Lines do not overlap, so copying (not blending) keeps the glyph edges' alpha exact.
    SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{aligned_x(request.align, layout->width, layout->line_widths[i]),
                static_cast<int>(i) * layout->line_skip, line->w, line->h};
    SDL_BlitSurface(line.get(), nullptr, block.get(), &at);
  }
  scale_alpha(block.get(), request.color.a);
  return block;
}

}  // namespace engine::sdl
