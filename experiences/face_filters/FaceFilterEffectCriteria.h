#pragma once
// One selectable effect: its name, ID and thumbnail, and the parts it switches, each named by a
// flag, an ID and a name.
#include <optional>
#include <string>

#include "engine/ui/Image.h"

struct FaceFilterEffectCriteria {
    std::string EffectName;
    int EffectID = 0;
    std::optional<Rv::Sprite> Thumbnail;
    bool ObjectActive = false;
    int ObjectID = 0;
    std::string ObjectName;
    bool AdditionalObjectActive = false;
    int AdditionalObjectID = 0;
    std::string AdditionalObjectName;
    bool PanoramaActive = false;
    int PanoramaID = 0;
    std::string PanoramaName;
    bool BackgroundActive = false;
    int BackgroundID = 0;
    std::string BackgroundName;
    bool PostprocessActive = false;
    int PostprocessID = 0;
    std::string PostprocessName;
};
