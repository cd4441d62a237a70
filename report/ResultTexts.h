#pragma once
// Captions of the results screen in the four languages; the calculation
// report shows its results under the same words.

#include <string_view>

#include "units/Texts.h"

namespace deprimo::results {

inline constexpr Texts kCaption{"RESULTADOS", "RESULTS", "RESULTATS", "RESULTADOS"};

struct Caption {
  const char* name;  // the control that shows it
  Texts text;
};
inline constexpr Caption kCaptions[] = {
    {"Label1", {"Resultados", "Results", "Résultats", "Resultados"}},
    {"Label2", {"Elemento primário", "Primary element", "Elément primaire", "Elemento primario"}},
    {"Label3",
     {"Coeficiente de descarga (normal)", "Discharge coefficient ", "Coefficient de décharge ",
      "Coeficiente de descarga "}},
    {"Label4", {"Incerteza", "uncertainty", "incertitude", "Incerteza"}},
    {"Label5",
     {"Desvios do Coef. de Desc.", "Dischg. coef't departures", "Écarts du coef.de déch.", "Deviac.del coef.de desc."}},
    {"Label6", {"Epsilo", "Epsilon(Y)", "Epsilon", "Epsilon"}},
    {"Label8", {"unid.", "units", "unités", "unidades"}},
    {"Label12",
     {"Diâmetro do orifício/bocal @ Tflx", "Orifice/Throat diameter @ Tf\"", "Diamètre orif./au col @ Tf\"",
      "Diámetro orif./garg.@ Tf\""}},
    {"Label13", {"mini.", "mini.", "mini.", "mini."}},
    {"Label14", {"normal", "normal", "normal", "normal"}},
    {"Label15", {"máxi.", "maxi.", "maxi.", "maxi."}},
    {"Label16", {"fim esc.", "full scale", "fin éch.", "fin de esc."}},
    {"Label19",
     {"Diâmetro do orifício/bocal @ 20C", "Orifice/Throat diameter @ 20 C", "Diamètre orif./au col @ 20 C",
      "Diám. orif./garg.@ 20 C"}},
    {"Label20",
     {"Tomadas             a montante", "Taps distance      upstream", "Distance prises       amont",
      "Distancia toma       anterior"}},
    {"Label21", {"a jusante", "dwnstream", "   aval", "   posterior"}},
    {"Label23", {"Pressão diferencial", "Differential pressure", "Pression differentielle", "Presión differencial"}},
    {"Label29", {"Perda de carga", "Pressure loss", "Perte de charge", "Pérdida de carga"}},
    {"Label30", {"Vazão", "Flow", "Débit", "Caudal"}},
    {"Label32", {"Número de Reynolds", "Reynolds number", "Nombre de  Reynolds", "Numero de  Reynolds"}},
    {"Label33",
     {"Limit Inf'r do No de Reynolds", "Reynolds Nr low limit", "Lim.inf.No de Reynolds", "Lim.inf.No de Reynolds"}},
    {"lblLRTT",
     {"Limite de rugosidade do tubo", "Pipe roughness hi limit", "Lim.sup.rugosité conduite",
      "Lim.sup.rugosidad tubería"}},
    {"lblCriCh", {"Cavitação possível", "Cavitation may occur", "Cavitation possible", "Cavitación posible"}},
};

// The caption shown by a control; "" for a name the table does not hold.
constexpr std::string_view caption(std::string_view name, int language) {
  for (const Caption& c : kCaptions)
    if (name == c.name) return c.text.screen(language);
  return {};
}

inline constexpr Texts kBoreLimit{"lim.inf.d", "d lim.inf.", "lim.inf.d", "lim.inf.d"};
inline constexpr Texts kHeightLimit{"lim.inf.H", "H lim.inf.", "lim.inf.H", "lim.inf.H"};
inline constexpr Texts kUnadequate{"Opcao inadequada ", "Unadequate option", "Option inadequate", "Opción inadequada "};
inline constexpr Texts kEdgeRadius{"  raio r", "  r radius", "  rayon r", "  radio r"};
inline constexpr Texts kDrainDiam{"Diâm. dreno", "Drain diam.", "Diam. purge", "Diám. dren."};
inline constexpr Texts kVentDiam{"Diâm. respiro", "Vent diam.", "Diam. évent", "Diám. escape"};
// Segmental orifices: the bore rows show the opening's height.
inline constexpr Texts kHeightFlow13{"Altura H (aberta) @Flx", "H Height(open) @ Flx", "Hauteur H(ouverte)@Flx",
                                     "Altura H (abierta) @Flx"};
inline constexpr Texts kHeight2013{"Altura H (aberta) @20C", "H Height(open) @20C", "Hauteur H(ouverte)@20C",
                                   "Altura H (abierta) @20C"};
inline constexpr Texts kHeightFlow26{"Alt.H98% (aberta) @Flx", "H98% Height(open) @ Flx", "Haut.98%H(ouverte)@Flx",
                                     "Alt.H98% (abierta) @Flx"};
inline constexpr Texts kHeight2026{"Alt.H98% (aberta) @20C", "H98% Height(open) @20C", "Haut.98%H(ouverte)@20C",
                                   "Alt.H98% (abierta) @20C"};

// Captions that read the same in every language.
inline constexpr std::string_view kBeta = "beta ";
inline constexpr std::string_view kAt20 = "@20C";
inline constexpr std::string_view kAtFlow = "@Tf";
inline constexpr std::string_view kMin = "min";
inline constexpr std::string_view kMax = "max";
inline constexpr std::string_view kUpperReynolds = "Lmt sup'r No de Reynolds  ";
inline constexpr std::string_view kNotApplicable = " N/A";
inline constexpr std::string_view kDimensionless = " ******";
inline constexpr std::string_view kPercent = "   %";

}  // namespace deprimo::results
