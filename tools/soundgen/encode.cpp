// Ogg Vorbis encoding: variable bit rate near quality 0.4, a fixed stream serial number and
// no time stamps in the comments, so identical samples give identical files.

#include "encode.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vorbis/vorbisenc.h>

namespace {

constexpr float QUALITY = 0.4f; // libvorbisenc's scale, -0.1 to 1
constexpr int CHUNK     = 1024; // frames handed to the encoder at a time

bool write_pages(ogg_stream_state& os, FILE* f, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        if (fwrite(page.header, 1, page.header_len, f) != size_t(page.header_len)) return false;
        if (fwrite(page.body, 1, page.body_len, f) != size_t(page.body_len)) return false;
    }
    return true;
}

} // namespace

bool write_ogg(const Stereo& s, const std::string& path, int serial) {
    std::filesystem::path p(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, RATE, QUALITY);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", p.stem().c_str());
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    bool ok = write_pages(os, f, true);

    // hand over the samples, then a zero-length write that marks the end, and drain each time
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                ok = ok && write_pages(os, f, false);
            }
        }
    };
    for (int at = 0; at < frames(s); at += CHUNK) {
        int len     = std::min(CHUNK, frames(s) - at);
        float** buf = vorbis_analysis_buffer(&vd, len);
        for (int i = 0; i < len; i++) {
            buf[0][i] = s.l[at + i];
            buf[1][i] = s.r[at + i];
        }
        vorbis_analysis_wrote(&vd, len);
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);
    drain();
    ok = ok && write_pages(os, f, true);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0 && ok;
}
