/*
 * Encodes a mono sample buffer into an Ogg Vorbis file, and decodes such a file to measure its
 * length and peak. Samples go through libvorbis analysis into blocks, blocks become packets, and
 * libogg gathers the packets into pages for the output stream. Encoder must be driven in one
 * order: headers first, then the samples, which also end the stream. The file is built under a
 * temporary name and renamed once it is complete.
 */
#include "ogg_vorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace sounds {

namespace {

constexpr float kQuality = 0.5f;  // about 80 kbit/s for mono: transparent for these effects
constexpr int kBlock = 1024;

// Owns the libvorbis encoder state for one file.
class Encoder {
 public:
  Encoder(int serial, const std::string& title) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, kQuality) != 0) {
      // The destructor does not run when a constructor throws, so info_ has to be released here.
      vorbis_info_clear(&info_);
      throw std::runtime_error("vorbis encoder setup failed");
    }
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "TITLE", title.c_str());
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, serial);
  }
  ~Encoder() {
    // Tears down in the reverse order of setup; the later structures refer to the earlier ones, so
    // info_ goes last.
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void write_headers(std::ofstream& out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    // Flush forces out partly filled pages, which pageout would hold back. The audio must begin on
    // a fresh page after the headers.
    while (ogg_stream_flush(&stream_, &page) != 0) {
      write_page(out, page);
    }
  }

  void write_samples(std::ofstream& out, const Samples& samples) {
    for (size_t pos = 0; pos < samples.size(); pos += kBlock) {
      // The last block may be shorter: 2500 samples go in as 1024, 1024 and 452.
      const size_t n = std::min<size_t>(kBlock, samples.size() - pos);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
      std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(pos), n, buffer[0]);
      vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
      drain(out);
    }
    vorbis_analysis_wrote(&dsp_, 0);  // end of stream
    // Only after the end is marked does the encoder give up the samples it still holds. The last
    // packet carries the end flag, which makes pageout emit the final, partly filled page.
    drain(out);
  }

 private:
  static void write_page(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }

  // Moves whatever the encoder has ready into pages and stops when analysis wants more input.
  // Packets too few to fill a page wait in stream_ for a later call.
  void drain(std::ofstream& out) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) {
          write_page(out, page);
        }
      }
    }
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
};

}  // namespace

void write_ogg_vorbis(const std::filesystem::path& file, const Samples& samples, int serial,
                      const std::string& title) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      throw std::runtime_error("cannot write " + temp.string());
    }
    Encoder encoder(serial, title);
    encoder.write_headers(out);
    encoder.write_samples(out, samples);
    // Stream errors stick, so this one check also covers every earlier page write.
    if (!out.flush()) {
      throw std::runtime_error("cannot write " + temp.string());
    }
  }
  std::filesystem::rename(temp, file);
}

DecodedSound decode_ogg_vorbis(const std::filesystem::path& file) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) {
    throw std::runtime_error("cannot decode " + file.string());
  }
  DecodedSound decoded;
  decoded.seconds = ov_time_total(&vf, -1);
  int section = 0;
  float** pcm = nullptr;
  long n = 0;
  while ((n = ov_read_float(&vf, &pcm, kBlock, &section)) > 0) {
    for (long i = 0; i < n; ++i) {
      // Channel 0 is enough, as the encoder writes mono.
      decoded.peak = std::max(decoded.peak, static_cast<double>(std::fabs(pcm[0][i])));
    }
  }
  // Nothing else releases vf, so it is cleared before the error check can throw. n is 0 at a
  // normal end and negative on a decoding error.
  ov_clear(&vf);
  if (n < 0) {
    throw std::runtime_error("corrupt stream in " + file.string());
  }
  return decoded;
}

}  // namespace sounds
