#include "pngwriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace parabola::ui {

namespace {

void append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data),
                                                         static_cast<qsizetype>(length));
}

void flush(png_structp) {}

// libpng reports a failure by a long jump back into write(), which holds no
// object with a destructor between the jump and its target.
bool write(png_structp png, png_infop info, const QImage& rows, bool alpha, QByteArray& bytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width()), static_cast<png_uint_32>(rows.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rows.dotsPerMeterX() > 0 && rows.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(rows.dotsPerMeterX()),
                     static_cast<png_uint_32>(rows.dotsPerMeterY()), PNG_RESOLUTION_METER);
    // The picture is large areas of one colour and thin lines: run lengths
    // of the unfiltered rows find nearly all of it. Deflate's default search
    // for longer matches spends three quarters of a picture's time for a
    // file a fifth smaller.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < rows.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(rows.constScanLine(y)));
    png_write_end(png, info);
    return true;
}

}  // namespace

QByteArray encodePng(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const bool alpha = picture.hasAlphaChannel();
    // Rows of 8-bit samples in PNG's order, unpremultiplied.
    const QImage rows = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    QByteArray bytes;
    const bool written = info && write(png, info, rows, alpha, bytes);
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}

}  // namespace parabola::ui
