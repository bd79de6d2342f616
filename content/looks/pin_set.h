// PinSet: one look of the ten pins, chosen in the catalogue (GeneralDataManager::CurrentPin) and
// given to every pin when a lane scene starts.
//
// Rules: pin sets are numbered by their position in MakePinSets' list (the catalogue's item
// index); the order never changes and new sets go at the end. Set 0 is the classic ivory pin with
// red neck stripes. Textures follow MakeLathe's uv layout (u around the pin, v from the base, 0,
// to the crown, 1). The same options give the same pixels.
#pragma once

#include <string>
#include <vector>

#include "content/art/pin_textures.h"
#include "content/looks/surface_look.h"

namespace lb::looks {

struct PinSet {
  std::string name;
  art::PinLook colours;  // body and stripe colours the texture was painted with
  SurfaceLook body;
};

struct PinSetOptions {
  int height = 256;  // texture pixels from base to crown
};

std::vector<PinSet> MakePinSets(const PinSetOptions& options = {});

}  // namespace lb::looks
