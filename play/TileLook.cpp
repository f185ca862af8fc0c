/*
 * Maps a cell's code to the look of its tile through two independent switches, one for the colour
 * and one for the icon. Nothing is stored, so a code gives the same look each time.
 */
#include "play/TileLook.h"

namespace lumidrift {

lumi::Color3B tileColor(CellCode code) {
    switch (code) {
        case CellCode::Wall:
        // Stuck and Lock share the wall's colour; only their icons set them apart from it.
        case CellCode::Stuck:
        case CellCode::Lock:
            return kDarkTile;
        case CellCode::ForceUp:
        case CellCode::ForceDown:
        case CellCode::ForceLeft:
        case CellCode::ForceRight:
        case CellCode::Teleport:
            return kTealTile;
        // Target, Pause, Circle and Key land here too, as would a code added without a case of its
        // own.
        default:
            return kLightTile;
    }
}

std::optional<TileIcon> tileIcon(CellCode code) {
    switch (code) {
        case CellCode::Target:
            // In a 100-point cell a share of 0.75 is 75 points, half this picture's width.
            return TileIcon{"icon_target.png", 150, 0.75f, true};
        case CellCode::Pause:
            return TileIcon{"icon_pause.png", 100, 0.75f, false};
        case CellCode::Circle:
            return TileIcon{"icon_circle.png", 100, 0.6f, false};
        case CellCode::Stuck:
            return TileIcon{"icon_stuck.png", 100, 0.75f, false};
        case CellCode::Key:
            return TileIcon{"icon_key.png", 100, 0.6f, false};
        case CellCode::Lock:
            return TileIcon{"icon_lock.png", 100, 0.75f, false};
        case CellCode::ForceUp:
            return TileIcon{"icon_force_up.png", 100, 0.6f, false};
        case CellCode::ForceDown:
            return TileIcon{"icon_force_down.png", 100, 0.6f, false};
        case CellCode::ForceLeft:
            return TileIcon{"icon_force_left.png", 100, 0.6f, false};
        case CellCode::ForceRight:
            return TileIcon{"icon_force_right.png", 100, 0.6f, false};
        case CellCode::Teleport:
            return TileIcon{"icon_teleport.png", 150, 0.75f, true};
        // Wall has no icon either, so callers must check the result before reading it.
        default:
            return std::nullopt;
    }
}

}  // namespace lumidrift
