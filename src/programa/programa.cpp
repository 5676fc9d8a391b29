// The program's state, with the values it has before the start-up resets it.
#include "programa/programa.h"

namespace korvane {

int AvisosAnalisis = 1;
int AvisosPivote = 1;
int LimiteMatrizMemoria = 60000;
int LimiteEstadosSimples = 99;
int LimiteVariablesDiseno = 1000;
int LimiteFactoresEscala = 5000;
std::string ModoPrograma = "ANAL";
int LeerModeloAnalisis = 0;
int ModeloDibujable = 0;
int ListasEnvolventesEnArchivo = 0;
int EscrituraAG = 1;
int ImprimiendoGraficos = 0;
std::array<int, 5> BanderasEjecucion{};
int OperacionEnCurso = 0;
int NITFUN = 0;
int RepiteIteracion = 0;
int IniciarAtributos = 1;
int FuncionesDibujadas = 0;
PrimerasGraficasKorvane PrimerasGraficas;

}  // namespace korvane
