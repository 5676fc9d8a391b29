// The item view of the design blocks' data lines.
#include "optdata/lineas.h"

#include <vector>

#include "files/files.h"
#include "input/control_ejecucion.h"
#include "input/input.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane::diseno {

namespace {
// Every reader below looks at this one shared record, so its answers describe whatever line
// itemsLinea holds at the moment of the call.
const ItemsLinea& il() { return itemsLinea; }
// Positions count from 1. Outside 1..NItems the readers answer false, 0 or an empty text, which
// lets palabrasSon, trasIgual and rangoItem look past the last item.
bool dentro(int i) { return i >= 1 && i <= il().NItems; }
}  // namespace

int items() { return il().NItems; }
bool esPalabraItem(int i) { return dentro(i) && mismaPalabra(il().TipoItem[i], "ALFA"); }
bool esEnteroItem(int i) { return dentro(i) && mismaPalabra(il().TipoItem[i], "ENTE"); }
bool esRealItem(int i) {
  return dentro(i) && (mismaPalabra(il().TipoItem[i], "REAL") || mismaPalabra(il().TipoItem[i], "DOBL"));
}
bool esNumeroItem(int i) { return dentro(i) && mismaPalabra(il().MarcaNumItem[i], "NUME"); }
int enteroItem(int i) { return dentro(i) ? il().EntItem[i] : 0; }
double dobleItem(int i) { return dentro(i) ? il().DoblItem[i] : 0.0; }
std::string textoItem(int i) { return dentro(i) ? std::string(recorta(il().Texto80Item[i])) : std::string(); }
std::string claveItem(int i, std::size_t n) { return mayusculas(textoItem(i).substr(0, n)); }
std::string lineaActual() { return std::string(recorta(il().LineaDatos)); }
std::string lineaMensaje() { return "Línea: " + lineaActual(); }

bool palabrasSon(std::initializer_list<const char*> claves, int desde) {
  int i = desde;
  // Skipping "=" ends at the latest beyond the last item, where the text is empty; a keyword left
  // without an item then gives false.
  for (const char* c : claves) {
    while (textoItem(i) == "=") ++i;
    const std::string_view k(c);
    // The cut applies to both sides: the key "CARGAS" is compared as "CARG" and accepts "CARGA",
    // while "DE" also accepts "DEL".
    const std::size_t n = (k == "DE") ? 2 : (k == "Y") ? 1 : std::min<std::size_t>(4, k.size());
    if (!esPalabraItem(i) || claveItem(i, n) != mayusculas(k.substr(0, n))) return false;
    ++i;
  }
  return true;
}

// For "X = 5" trasIgual(1) gives 3, for "X 5" it gives 2. The result may lie past the last item.
int trasIgual(int i) { return textoItem(i + 1) == "=" ? i + 2 : i + 1; }

bool siguienteLinea() { return LeeLineaDatos() == 0; }

int buscaTitulo(std::string_view titulo) {
  // Starting at 1 makes the title count as absent unless the search itself sets 0.
  int no = 1;
  if (LOCTEXTO(NombreArchivoGlobal("NFENT"), titulo, "//", "//", "TEXTO", IFENT,
               controlEjecucion.VAVI, no) != 0)
    return 2;
  return no == 0 ? 0 : 1;
}

// From item 1, "3 A 7" gives 3, 7 and next item 4; "3" alone gives 3, 3 and 2. The bounds come
// back as written, without ordering them. When the end is missing the outputs are already partly
// set, so use them only on true.
bool rangoItem(int i, int& desde, int& hasta, int& siguiente) {
  if (!esEnteroItem(i)) return false;
  desde = hasta = enteroItem(i);
  siguiente = i + 1;
  if (claveItem(i + 1, 8) == "A") {
    if (!esEnteroItem(i + 2)) return false;
    hasta = enteroItem(i + 2);
    siguiente = i + 3;
  }
  return true;
}

// The earlier value is kept, not assumed to be 0, so nested objects each restore what they found.
SinAsignaciones::SinAsignaciones() : antes_(estadoControl.SinAsignaciones) {
  estadoControl.SinAsignaciones = 1;
}
SinAsignaciones::~SinAsignaciones() { estadoControl.SinAsignaciones = antes_; }

void avisa(std::string_view modo, std::initializer_list<std::string> lineas) {
  const std::vector<std::string> l(lineas);
  AVISOS(modo, l, 80, static_cast<int>(l.size()));
}

}  // namespace korvane::diseno
