#pragma once
// Horizontal alignment of the lines of a text block: the labels set it, the backends lay text out
// by it.

namespace engine {

enum class TextHAlign { Left, Center, Right };

}  // namespace engine
