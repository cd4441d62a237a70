#pragma once
// Words of the element drawing in the four languages.

#include "units/Texts.h"

namespace deprimo::drawing::texts {

inline constexpr Texts title{"Desenho do elemento", "Element drawing", "Dessin de l'élément", "Dibujo del elemento"};
inline constexpr Texts nothingToDraw{"Nenhum elemento calculado a desenhar", "No calculated element to draw",
                                     "Aucun élément calculé à dessiner", "Ningún elemento calculado para dibujar"};
inline constexpr Texts element{"Elemento", "Element", "Elément", "Elemento"};
inline constexpr Texts material{"Material", "Material", "Matériau", "Material"};
inline constexpr Texts taps{"Tomadas", "Taps", "Prises", "Tomas"};
inline constexpr Texts reference{"Norma", "Standard", "Norme", "Norma"};
inline constexpr Texts dimensions{"Cotas", "Dimensions", "Cotes", "Cotas"};
inline constexpr Texts metricNote{"mm a 20 C, sem escala", "mm @ 20 C, not to scale", "mm à 20 C, sans échelle",
                                  "mm a 20 C, sin escala"};
inline constexpr Texts usNote{"pol. a 20 C, sem escala", "in. @ 20 C, not to scale", "pouces à 20 C, sans échelle",
                              "pulg. a 20 C, sin escala"};
inline constexpr Texts upstream{"a montante", "upstream", "amont", "anterior"};
inline constexpr Texts downstream{"a jusante", "dwnstream", "aval", "posterior"};
inline constexpr Texts flow{"Fluxo", "Flow", "Écoulement", "Flujo"};
// The same captions as the results screen's.
inline constexpr Texts drainDiam{"Diâm. dreno", "Drain diam.", "Diam. purge", "Diám. dren."};
inline constexpr Texts ventDiam{"Diâm. respiro", "Vent diam.", "Diam. évent", "Diám. escape"};
inline constexpr Texts edgeRadius{"raio r", "r radius", "rayon r", "radio r"};
inline constexpr Texts segmentHeight{"Altura H (aberta)", "H Height(open)", "Hauteur H(ouverte)", "Altura H (abierta)"};
inline constexpr Texts endView{"Vista a jusante", "Downstream view", "Vue aval", "Vista posterior"};

}  // namespace deprimo::drawing::texts
