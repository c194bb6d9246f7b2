#include "engine/render/PngFile.h"

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

constexpr size_t kSignatureBytes = 8;

/// What libpng's error handler leaves for the caller: the first error's words.
struct Failure {
    std::string message;
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    if (failure && failure->message.empty()) failure->message = message ? message : "libpng error";
    png_longjmp(png, 1);
}

/// Warnings (an unknown chunk, a benign CRC slip in an ancillary chunk) do not stop the read.
void onWarning(png_structp, png_const_charp) {}

/// Closes a file when it goes.
struct File {
    std::FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

/// Where decoded pixels go: into one new surface, or a row at a time to a caller's functions
/// (then `line` holds the row being read).
struct Sink {
    SDL_Surface* surface = nullptr;
    const PngFile::SizeFn* size = nullptr;  // set: row by row
    const PngFile::RowFn* row = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    std::vector<std::uint32_t>* line = nullptr;
};

/// The decoding proper, between setjmp and libpng's longjmp: nothing with a destructor begins
/// its life in here, so a jump out of libpng skips none. Fills `sink` (a surface, or every row
/// given) or leaves its surface null.
bool decode(png_structp png, png_infop info, std::FILE* f, Sink& sink, std::string& error) {
    SDL_Surface* volatile made = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        if (made) SDL_FreeSurface(made);
        sink.surface = nullptr;
        return false;
    }
    png_init_io(png, f);
    png_set_sig_bytes(png, static_cast<int>(kSignatureBytes));
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0 || w > PngFile::kMaxSide || h > PngFile::kMaxSide ||
        static_cast<long>(w) * static_cast<long>(h) > PngFile::kMaxPixels) {
        error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is past the " +
                std::to_string(PngFile::kMaxSide) + " pixel side or " + std::to_string(PngFile::kMaxPixels) +
                " pixel limit";
        return false;
    }
    // Every kind of PNG becomes 8-bit RGBA, alpha 255 where the file has none...
    png_set_expand(png);  // palette to RGB, grey under 8 bits to 8, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // ...laid out as ARGB8888 words: B, G, R, A bytes where words are little-endian.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    else png_set_swap_alpha(png);
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (sink.size) {
        (*sink.size)(static_cast<int>(w), static_cast<int>(h));
        // An interlaced file's rows are whole only after its last pass: it is read whole below.
        if (passes == 1) {
            sink.line->resize(w);
            for (png_uint_32 y = 0; y < h; ++y) {
                png_read_row(png, reinterpret_cast<png_bytep>(sink.line->data()), nullptr);
                (*sink.row)(sink.line->data());
            }
            png_read_end(png, nullptr);
            return true;
        }
    }
    made = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!made) {
        error = std::string("no memory for the pixels: ") + SDL_GetError();
        return false;
    }
    sink.rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y) (*sink.rows)[y] = static_cast<png_bytep>(made->pixels) + static_cast<size_t>(y) * made->pitch;
    png_read_image(png, sink.rows->data());
    png_read_end(png, nullptr);
    if (sink.size) {
        for (png_uint_32 y = 0; y < h; ++y) (*sink.row)(reinterpret_cast<const std::uint32_t*>((*sink.rows)[y]));
        SDL_FreeSurface(made);
        made = nullptr;
        return true;
    }
    sink.surface = made;
    return true;
}

/// The writing proper, as decode() is the reading.
bool encode(png_structp png, png_infop info, std::FILE* f, SDL_Surface* s, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    png_set_bgr(png);
#else
    png_set_swap_alpha(png);
#endif
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

namespace {

/// Opens the file, checks that it is a PNG and decodes it into `sink`; false with `error`.
bool readInto(const std::string& path, Sink& sink, std::string& error) {
    error.clear();
    File file{std::fopen(path.c_str(), "rb")};
    if (!file.f) {
        error = "cannot open the file";
        return false;
    }
    png_byte signature[kSignatureBytes] = {};
    if (std::fread(signature, 1, kSignatureBytes, file.f) != kSignatureBytes || png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
        error = "not a PNG file";
        return false;
    }
    Failure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "no memory to read a PNG";
        return false;
    }
    const bool read = decode(png, info, file.f, sink, error);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read && error.empty()) error = "damaged PNG (" + (failure.message.empty() ? "unknown" : failure.message) + ")";
    return read;
}

}  // namespace

SDL_Surface* PngFile::read(const std::string& path, std::string& error) {
    std::vector<png_bytep> rows;
    Sink sink;
    sink.rows = &rows;
    return readInto(path, sink, error) ? sink.surface : nullptr;
}

bool PngFile::readRows(const std::string& path, std::string& error, const SizeFn& size, const RowFn& row) {
    std::vector<png_bytep> rows;
    std::vector<std::uint32_t> line;
    Sink sink;
    sink.size = &size;
    sink.row = &row;
    sink.rows = &rows;
    sink.line = &line;
    return readInto(path, sink, error);
}

bool PngFile::write(const std::string& path, SDL_Surface* surface, std::string& error) {
    error.clear();
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "not an ARGB8888 picture";
        return false;
    }
    File file{std::fopen(path.c_str(), "wb")};
    if (!file.f) {
        error = "cannot open the file for writing";
        return false;
    }
    Failure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "no memory to write a PNG";
        return false;
    }
    SDL_LockSurface(surface);
    std::vector<png_bytep> rows(static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    bool ok = encode(png, info, file.f, surface, rows);
    SDL_UnlockSurface(surface);
    png_destroy_write_struct(&png, &info);
    // A full disk shows only when the last bytes go out.
    ok = ok && std::fflush(file.f) == 0 && std::ferror(file.f) == 0;
    const bool closed = std::fclose(file.f) == 0;
    file.f = nullptr;
    if (!ok || !closed) {
        error = failure.message.empty() ? "cannot write the file" : "cannot write the file (" + failure.message + ")";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
