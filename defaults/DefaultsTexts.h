#pragma once
// The defaults tool's own texts in the four languages.

#include "units/Texts.h"

namespace deprimo::defaults::texts {

inline constexpr Texts title{"DEPRIMO - valores padrão", "DEPRIMO - defaults", "DEPRIMO - valeurs par défaut",
                             "DEPRIMO - valores predeterminados"};

// Field captions.
inline constexpr Texts language{"Idioma", "Language", "Langue", "Idioma"};
inline constexpr Texts unitSystem{"Sistema de unidades", "Unit system", "Système d'unités", "Sistema de unidades"};
inline constexpr Texts volumeFlow{"Vazão volúmica", "Volume flow", "Débit volumique", "Caudal volúmico"};
inline constexpr Texts massFlow{"Vazão mássica", "Mass flow", "Débit massique", "Caudal másico"};
inline constexpr Texts differentialPressure{"Pressão diferencial", "Differential pressure",
                                            "Pression différentielle", "Presión diferencial"};
inline constexpr Texts pressure{"Pressão", "Pressure", "Pression", "Presión"};
inline constexpr Texts pressureBasis{"Tomada e base da pressão", "Pressure tap and basis", "Prise et base de pression",
                                     "Toma y base de la presión"};
inline constexpr Texts liquidDensity{"Densidade do líquido", "Liquid density", "Densité du liquide",
                                     "Densidad del líquido"};
inline constexpr Texts gasDensity{"Densidade do gás", "Gas density", "Densité du gaz", "Densidad del gas"};
inline constexpr Texts steamDensity{"Densidade do vapor", "Steam density", "Densité de la vapeur",
                                    "Densidad del vapor"};
inline constexpr Texts atmosphericPressure{"Pressão atmosférica (mmHg)", "Atmospheric pressure (mmHg)",
                                           "Pression atmosphérique (mmHg)", "Presión atmosférica (mmHg)"};
inline constexpr Texts referenceTemperature{"Temperatura de referência", "Reference temperature",
                                            "Température de référence", "Temperatura de referencia"};
inline constexpr Texts referencePressureUS{"Pressão de referência (U.S.)", "Reference pressure (U.S.)",
                                           "Pression de référence (U.S.)", "Presión de referencia (U.S.)"};
inline constexpr Texts naturalGas{"Gás natural", "Natural gas", "Gaz naturel", "Gas natural"};
inline constexpr Texts industrialGas{"Gás industrial", "Industrial gas", "Gaz industriel", "Gas industrial"};

// Group titles.
inline constexpr Texts unitsGroup{"Idioma e unidades", "Language and units", "Langue et unités",
                                  "Idioma y unidades"};
inline constexpr Texts modesGroup{"Modos", "Modes", "Modes", "Modos"};
inline constexpr Texts conditionsGroup{"Condições", "Conditions", "Conditions", "Condiciones"};
inline constexpr Texts activePresetsGroup{"Composições ativas", "Active compositions", "Compositions actives",
                                          "Composiciones activas"};
inline constexpr Texts presetsGroup{"Composições (% molar)", "Compositions (mole %)", "Compositions (% molaire)",
                                    "Composiciones (% molar)"};

// Values.
inline constexpr Texts metricSystem{"Sistema métrico", "Metric system", "Système métrique", "Sistema métrico"};
inline constexpr Texts usSystem{"Sistema U.S.", "U.S. system", "Système U.S.", "Sistema U.S."};
inline constexpr Texts liquid{"líquido", "liquid", "liquide", "líquido"};
inline constexpr Texts gas{"gás", "gas", "gaz", "gas"};
inline constexpr Texts ownComposition{"composição própria", "own composition", "composition propre",
                                      "composición propia"};
inline constexpr Texts option{"opção", "option", "option", "opción"};

// The preset editor.
inline constexpr Texts total{"Total", "Total", "Total", "Total"};
inline constexpr Texts clear{"Zerar", "Clear", "Effacer", "Borrar"};
inline constexpr Texts save{"Gravar", "Save", "Enregistrer", "Guardar"};
inline constexpr Texts cancel{"Cancelar", "Cancel", "Annuler", "Cancelar"};
inline constexpr Texts totalRule{"Cada composição soma 100 % ou fica vazia.",
                                 "Each composition adds up to 100 % or stays empty.",
                                 "Chaque composition fait 100 % ou reste vide.",
                                 "Cada composición suma 100 % o queda vacía."};
inline constexpr Texts cannotSave{"Não foi possível gravar", "Could not save", "Impossible d'enregistrer",
                                  "No se pudo guardar"};
inline constexpr Texts notUsable{"O arquivo de valores padrão não pode ser lido",
                                 "The defaults file cannot be read", "Le fichier des valeurs par défaut est illisible",
                                 "El archivo de valores predeterminados no se puede leer"};

}  // namespace deprimo::defaults::texts
