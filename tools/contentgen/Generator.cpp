/*
 * Runs the sections in a fixed order over one shared set, so a path must be unique across all of
 * them.
 */
#include "tools/contentgen/Generator.h"

#include "tools/contentgen/Sections.h"

namespace contentgen {

ContentSet generate_content() {
    ContentSet out;
    add_characters(out);
    add_spots(out);
    add_level_pieces(out);
    add_props(out);
    add_store(out);
    add_interface(out);
    add_sounds(out);
    add_promotions(out);
    add_test_ads(out);
    add_audio_logo(out);
    return out;
}

}  // namespace contentgen
