#include "nutfactor/nut_factors.h"

namespace torvex {

const std::array<NutFactorRow, 16> &nutFactorRows()
{
    static const std::array<NutFactorRow, 16> rows{{
        {"As-Received, Alloy or Mild Steel", "0.2", 0.2f},
        {"As-Received, Stainless Steel", "0.3", 0.3f},
        {"Cadmium Plate (Dry)", "0.2", 0.2f},
        {"Copper Based Anti-Seize", "0.132", 0.132f},
        {"Cadmium Plate (waxed)", "0.187", 0.187f},
        {"Fel-Pro C54", "0.132", 0.132f},
        {"Fel-Pro C-670", "0.095", 0.095f},
        {"Fel-Pro N 5000 (paste)", "0.15", 0.15f},
        {"Machine Oil", "0.21", 0.21f},
        {"Moly Paste or Grease", "0.13", 0.13f},
        {"Never-Seeze (Paste)", "0.17", 0.17f},
        {"Neolube", "0.18", 0.18f},
        {"Phos-Oil", "0.19", 0.19f},
        {"Solid Film PTFE", "0.12", 0.12f},
        {"Zinc Plate (waxed)", "0.288", 0.288f},
        {"Zinc Plate (dry)", "0.295", 0.295f},
    }};
    return rows;
}

} // namespace torvex
