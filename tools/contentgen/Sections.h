#pragma once
// The parts of the content, each adding its files to the set (see Generator.cpp for the order).

namespace contentgen {

class ContentSet;

void add_characters(ContentSet& out);    // bodies, skins, checker masks, templates, single masks
void add_spots(ContentSet& out);         // the seven spot objects, their textures and materials
void add_level_pieces(ContentSet& out);  // floor, walls, skies
void add_props(ContentSet& out);         // palette, coin, paint bucket, spray can
void add_store(ContentSet& out);         // seeker looks, weapons, rollers, their icons, gifts
void add_interface(ContentSet& out);     // sprites
void add_sounds(ContentSet& out);
void add_promotions(ContentSet& out);  // posters of our other games (cross-promotion)
void add_test_ads(ContentSet& out);    // what the local test ads show in the world
void add_audio_logo(ContentSet& out);  // the local audio-logo ad's badge

}  // namespace contentgen
