// The line reader: records of the input file into logical lines of typed items, with the
// control statements of the data language executed on the way (comments, IF blocks, GOTO
// jumps, counted DO loops recorded and replayed).
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/files.h"
#include "input/input.h"
#include "input/language/interno.h"
#include "input/language/servicios.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// The current line as a fault of the control statements shows it: its place in the file and
// its text ("Línea 12 del archivo modelo.kvz: IF A <> B THEN").
std::string lineaActual() {
  const std::string donde = DondeLineaDatos(), texto(recorta(itemsLinea.LineaDatos));
  return donde.empty() ? "Línea: " + texto : "L" + donde.substr(1) + ": " + texto;
}

// A fault of the control statements: the message names the line, and the process fails.
void errorControl(std::string_view texto, const std::string& linea) {
  // One text, so that a long file name is kept whole on its line.
  lenguaje::avisaTexto("SEGUIR", "** ERROR ** " + std::string(texto) + "\n   " + linea);
  lenguaje::marcaError();
}

bool activas() {
  const auto& ec = estadoControl;
  if (ec.BuscandoEtiqueta || ec.BucleAnulado) return false;
  return ec.BloquesIf.empty() || ec.BloquesIf.back().activo;
}

void actualizaActivas() { estadoControl.LineasActivas = activas() ? 1 : 0; }

bool prefijo(const std::string& texto, std::string_view p) { return texto.compare(0, p.size(), p) == 0; }

// A number too large for the program is read as 0: a data error of a line that is used.
void compruebaRango() {
  if (const int i = itemsLinea.ItemFueraDeRango; i > 0)
    ErrorDatoItem(i, "un número de valor absoluto menor que 1E307");
}

// The condition of items 2 to 4; ok false (with the message given) when it cannot be tested.
bool condicion(bool& ok) {
  const auto& il = itemsLinea;
  ok = false;
  const std::string op(recorta(il.Texto8Item[3]));
  if (!lenguaje::esNumero(2) || !lenguaje::esNumero(4)) {
    errorControl("Condición con un operando que no es un número", lineaActual());
    return false;
  }
  const double a = il.DoblItem[2], b = il.DoblItem[4];
  ok = true;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  if (op == "=" || op == "==") return a == b;
  if (op == "/=") return a != b;
  ok = false;
  errorControl("Operador de comparación no válido: " + op, lineaActual());
  return false;
}

void borraVariableBucle() {
  auto& ec = estadoControl;
  BorraVariable(ec.VariableBucle);
  ec.GrabandoBucle = 0;
  ec.RepitiendoBucle = 0;
}

// A refused DO: its body is read up to its ENDDO and dropped.
void anulaBucle() {
  auto& ec = estadoControl;
  if (ec.GrabandoBucle) borraVariableBucle();
  ec.GrabandoBucle = 0;
  ec.RepitiendoBucle = 0;
  ec.NLineasBucle = 0;
  ec.BucleAnulado = 1;
}

void abreBucle() {
  auto& ec = estadoControl;
  auto& il = itemsLinea;
  const std::string linea = lineaActual();
  if (ec.GrabandoBucle) {
    errorControl("Bucle DO dentro de otro bucle DO (no se admiten bucles anidados)", linea);
    anulaBucle();
    ec.ProfundidadAnulada = 1;  // the inner ENDDO comes first
    ec.LineaDo = linea;
    return;
  }
  ec.LineaDo = linea;
  ec.ProfundidadAnulada = 0;
  auto rechaza = [&](std::string_view motivo) {
    errorControl(motivo, linea);
    anulaBucle();
  };
  const std::string nombre(recorta(il.Texto12Item[2]));
  if (il.NItems < 4) return rechaza("Faltan datos en la línea DO (variable, inicio y fin)");
  if (il.Texto4Item[3][0] == '=')
    return rechaza("En la línea DO no se admite \"=\": DO variable inicio fin [paso]");
  if (il.TipoItem[2] != "ALFA") {
    int f = 0, ind = 0;
    std::string t;
    double v;
    BuscaVariable(nombre, f, ind, t, v);
    if (f) return rechaza("La variable del bucle ya existe: " + nombre);
    return rechaza("Nombre de variable del bucle no válido: " + nombre);
  }
  if (nombre.size() > 8) return rechaza("Nombre de variable del bucle de más de 8 caracteres");
  if (NombreReservado(nombre)) return rechaza("Nombre de variable del bucle reservado: " + nombre);
  for (int k = 3; k <= std::min(il.NItems, 5); ++k)
    if (!lenguaje::esNumero(k)) return rechaza("Valor no numérico en la línea DO");
  const int paso = il.NItems >= 5 ? il.EntItem[5] : 1;
  if (paso == 0) return rechaza("Paso 0 en la línea DO");
  auto& vu = variablesUsuario;
  if (vu.NVars >= kMaxVariables) return rechaza("Excedido el número máximo de variables");

  ++vu.NVars;
  ec.IndiceVariableBucle = vu.NVars;
  ec.VariableBucle = rellena(nombre, 8);
  vu.NombreVar[vu.NVars] = ec.VariableBucle;
  vu.TipoVar[vu.NVars] = "ENTE";
  vu.ValorVar[vu.NVars] = il.EntItem[3];
  ec.GrabandoBucle = 1;
  ec.RepitiendoBucle = 0;
  ec.ValorSiguienteBucle = il.EntItem[3];
  ec.ValorFinalBucle = il.EntItem[4];
  ec.PasoBucle = paso;
  ec.NLineasBucle = 0;
}

void cierraBucle() {
  auto& ec = estadoControl;
  if (!ec.GrabandoBucle) {
    errorControl("ENDDO sin DO", lineaActual());
    return;
  }
  ec.GrabandoBucle = 0;
  if (ec.NLineasBucle == 0) {  // nothing to repeat
    borraVariableBucle();
    return;
  }
  ec.RepitiendoBucle = 1;
  ec.PosicionBucle = 0;
  ec.ValorActualBucle = ec.ValorSiguienteBucle;
}

void grabaLinea() {
  auto& ec = estadoControl;
  if (ec.NLineasBucle >= kMaxLineasBucle) {
    errorControl("Bucle DO de más de " + std::to_string(kMaxLineasBucle) + " líneas", ec.LineaDo);
    anulaBucle();
    return;
  }
  ec.LineasBucle[++ec.NLineasBucle] = itemsLinea.LineaDatos;
  ec.OrigenesBucle[ec.NLineasBucle] = ec.OrigenLinea;
}

// The end of a pass: the next loop value, or the end of the loop.
void finPasada() {
  auto& ec = estadoControl;
  const long long siguiente = static_cast<long long>(ec.ValorActualBucle) + ec.PasoBucle;
  if ((ec.PasoBucle > 0 && siguiente > ec.ValorFinalBucle) ||
      (ec.PasoBucle < 0 && siguiente < ec.ValorFinalBucle)) {
    borraVariableBucle();
    return;
  }
  ec.ValorSiguienteBucle = static_cast<int>(siguiente);
}

// Where the input file ends: its number of lines and its last title line (a line that begins
// with ">" or "*"), the block that the end of the file leaves open.
struct FinArchivo {
  long lineas = 0;
  std::string titulo;
};

FinArchivo exploraArchivo(const std::string& archivo) {
  FinArchivo f;
  std::ifstream in(std::filesystem::path(archivo), std::ios::binary);
  std::string registro;
  while (std::getline(in, registro)) {
    ++f.lineas;
    const std::string_view r = recorta(registro);
    const std::size_t p = r.find_first_not_of(' ');
    if (p != std::string_view::npos && (r[p] == '>' || r[p] == '*'))
      f.titulo = utf8ACp1252(recorta(r.substr(p, r.find('!', p) - p)));
  }
  return f;
}

void finDeArchivo() {
  auto& ec = estadoControl;
  const std::string archivo = lenguaje::archivoEntrada();
  const FinArchivo f = exploraArchivo(archivo);
  // The block named whole: on the line of the end when both fit in its 79 columns, else on a
  // line of its own (a title cut in a word names no block of the language).
  std::vector<std::string> fin = {"Fin del archivo de datos en su línea " + std::to_string(f.lineas)};
  if (!f.titulo.empty()) {
    const std::string bloque = "(bloque " + f.titulo.substr(0, 70) + ")";
    if (fin[0].size() + 1 + bloque.size() <= 79) fin[0] += " " + bloque;
    else fin.push_back(bloque);
  }
  fin.push_back("archivo: " + archivo.substr(0, 71));
  fin.push_back("Linea:   " + itemsLinea.LineaDatos.substr(0, 71));
  lenguaje::avisa("SEGUIR", fin, 80);
  // Most readers take the end of the file inside their block as an error: if one does, the
  // user reads first what is wrong and what to do.
  PonPrefacioError({"** ERROR ** El archivo de datos se acaba dentro del bloque " +
                        (f.titulo.empty() ? std::string("que se leía") : f.titulo.substr(0, 70)) + ",",
                    "   en su línea " + std::to_string(f.lineas) + ": " + std::string(recorta(itemsLinea.LineaDatos)).substr(0, 50),
                    "   Un bloque termina en la línea de título del siguiente: complete el bloque",
                    "   y termine el archivo con una línea de título (por ejemplo >FIN)."});
  bool abierto = false;
  if (ec.BuscandoEtiqueta) {
    errorControl("No se ha encontrado la etiqueta \"-1 CONTINUE\" del salto:", ec.LineaSalto);
    abierto = true;
  }
  if (ec.GrabandoBucle || ec.BucleAnulado) {
    errorControl("Bucle DO sin ENDDO al final del archivo:", ec.LineaDo);
    abierto = true;
  }
  if (!ec.BloquesIf.empty()) {
    lenguaje::avisa("SEGUIR", {"** ERROR ** Bloque IF sin ENDIF al final del archivo"}, 80);
    lenguaje::marcaError();
    abierto = true;
  }
  if (abierto) {
    if (ec.GrabandoBucle) borraVariableBucle();
    IniEstadoControl();
  }
}

// The record's text up to a comment, without trailing blanks, must fit in a record.
bool registroLargo(std::string_view registro) {
  std::string_view r = registro;
  const std::size_t c = r.find('!');
  if (c != std::string_view::npos) r = r.substr(0, c);
  return recorta(r).size() > static_cast<std::size_t>(kLongRegistro);
}

}  // namespace

void IniEstadoControl() {
  auto& ec = estadoControl;
  const int asignacion = ec.AsignacionPermitida;
  const int sin = ec.SinAsignaciones;
  ec = EstadoControl{};
  ec.AsignacionPermitida = asignacion;
  ec.SinAsignaciones = sin;
}

int PreparaLinea(std::string_view registro, std::string& linea, int n, std::string* datoCortado) {
  if (datoCortado) datoCortado->clear();
  const std::string_view r = recorta(registro);
  if (r.empty()) {
    linea.assign(n, ' ');
    return 0;
  }
  std::string_view texto = r.substr(0, r.find('!'));
  // Most lines have no "=": their text is taken as it stands, with no copy of its own.
  std::string trabajo;
  if (texto.find('=') != std::string_view::npos) {
    for (std::size_t k = 0; k < texto.size(); ++k) {
      const char c = texto[k];
      if (c == '=') {
        // "==" stays one operator; "<=", ">=" and "/=" keep their first character attached.
        const char antes = k > 0 ? texto[k - 1] : ' ';
        if (k > 0 && antes != ' ' && antes != '<' && antes != '>' && antes != '/' && antes != '=')
          trabajo += ' ';
        trabajo += '=';
        const char despues = k + 1 < texto.size() ? texto[k + 1] : ' ';
        if (despues != ' ' && despues != '=') trabajo += ' ';
      } else {
        trabajo += c;
      }
    }
    texto = trabajo;
  }
  // Without a comment or an "=" the record's text is trimmed already.
  const std::string_view t = texto.data() == r.data() && texto.size() == r.size() ? texto : recorta(texto);
  if (t.size() > static_cast<std::size_t>(n)) {
    // The characters on both sides of the cut belong to one item: the line would give another
    // value (a number cut to its first digits) or another word.
    auto separa = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == '\0'; };
    const std::size_t corte = static_cast<std::size_t>(n);
    if (datoCortado && n > 0 && !separa(t[corte - 1]) && !separa(t[corte])) {
      std::size_t a = corte - 1, b = corte;
      while (a > 0 && !separa(t[a - 1])) --a;
      while (b < t.size() && !separa(t[b])) ++b;
      *datoCortado = std::string(t.substr(a, b - a));
      linea = std::string(t.substr(0, corte));
      return static_cast<int>(recorta(linea).size());
    }
    const std::string nTexto(recortaAmbos(lenguaje::enCampo(n, 3)));
    const std::string resto(t.substr(n));
    lenguaje::avisa("ATENCION_NoA",
                    {"Linea de más de " + nTexto + " caracteres",
                     "Se utilizan los " + nTexto + " primeros:",
                     std::string(t.substr(0, std::min(n, 80))), resto.substr(0, 80)},
                    std::min(n, 80));
    linea = std::string(t.substr(0, n));
    return static_cast<int>(recorta(linea).size());
  }
  // Written in place: the line's buffer is reused line after line (and is of n characters
  // already but for the first line).
  if (linea.size() == static_cast<std::size_t>(n)) {
    std::memmove(linea.data(), t.data(), t.size());  // the record may be the line itself
    std::memset(linea.data() + t.size(), ' ', static_cast<std::size_t>(n) - t.size());
  } else {
    linea.assign(t);
    linea.resize(static_cast<std::size_t>(n), ' ');
  }
  return static_cast<int>(t.size());
}

void RepiteBucle(std::string_view /*variable*/, int& salida) {
  auto& ec = estadoControl;
  auto& il = itemsLinea;
  salida = 0;
  ec.ValorActualBucle = ec.ValorSiguienteBucle;
  if (ec.IndiceVariableBucle >= 1 && ec.IndiceVariableBucle <= kMaxVariables)
    variablesUsuario.ValorVar[ec.IndiceVariableBucle] = ec.ValorActualBucle;
  if (ec.PosicionBucle >= ec.NLineasBucle) ec.PosicionBucle = 1;
  else ++ec.PosicionBucle;
  ec.LineaLista = 0;
  il.LineaDatos = ec.LineasBucle[ec.PosicionBucle];
  ec.OrigenLinea = ec.OrigenesBucle[ec.PosicionBucle];
  InterpretaLinea();
  if (il.Texto4Item[1] == "EXIT") {
    borraVariableBucle();
    salida = 1;
    return;
  }
  if (prefijo(il.Texto8Item[1], "CYCLE")) {
    finPasada();
    ec.PosicionBucle = 0;
    return;
  }
  if (ec.PosicionBucle == ec.NLineasBucle) finPasada();
}

int LeeLineaDatos() {
  auto& ec = estadoControl;
  auto& il = itemsLinea;
  for (;;) {
    while (ec.RepitiendoBucle == 1) {
      int salida = 0;
      RepiteBucle(ec.VariableBucle, salida);
      if (salida == 1) break;
      compruebaRango();
      if (prefijo(il.Texto8Item[1], "CYCLE") || ec.LineaAsignada == 1 ||
          il.Texto4Item[1] == "LIST")
        continue;
      return 0;
    }

    ec.LineaLista = 0;
    // The record as the file layer holds it: it is not used once the line is interpreted
    // (which may read other lines of the file).
    std::string_view leido;
    const int r = lenguaje::leeRegistroEntrada(leido);
    if (r == -1) {
      finDeArchivo();
      return 1;
    }
    if (r != 0) return 1;
    ec.OrigenLinea = lenguaje::origenRegistroEntrada();
    // A record of up to kLongRegistro characters fits whatever its comment.
    const bool largo = leido.size() > static_cast<std::size_t>(kLongRegistro) && registroLargo(leido);
    // The record is its first kLongRegistro characters (the blanks after them count for none).
    const std::string_view registro = leido.substr(0, kLongRegistro);
    if (controlEjecucion.ECO == 1) {
      std::string eco(1, ' ');
      eco += recorta(registro);
      lenguaje::escribe(lenguaje::unidadEvolucion(), eco);
      lenguaje::avisaTexto("SEGUIR", recorta(registro));
    }
    std::string datoCortado;
    const int largoLinea = PreparaLinea(registro, il.LineaDatos, kLongLinea, &datoCortado);
    const std::string textoLargo = largo ? std::string(recorta(registro)) : std::string();

    actualizaActivas();
    const bool anulado = ec.BucleAnulado == 1;
    const int asignacion = ec.AsignacionPermitida;
    ec.AsignacionPermitida = (asignacion == 1 && ec.LineasActivas == 1) ? 1 : 0;
    lenguaje::interpretaLinea(largoLinea);
    ec.AsignacionPermitida = asignacion;
    if (ec.LineasActivas == 1 && !anulado && !ec.GrabandoBucle) compruebaRango();
    if (!datoCortado.empty() && ec.LineasActivas == 1 && !anulado)
      ErrorDatosEn(LugarLinea{DondeLineaDatos(), std::string(recorta(registro))},
                   "La línea pasa de " + std::to_string(kLongLinea) + " caracteres y el corte cae dentro del dato " +
                       datoCortado + ": acórtela a " + std::to_string(kLongLinea) + " caracteres (lo que sigue a ! no cuenta)");
    if (largo && ec.LineasActivas == 1) {
      const std::string donde = DondeLineaDatos();
      errorControl("Registro de más de " + std::to_string(kLongRegistro) + " caracteres; se pierde lo que sigue",
                   (donde.empty() ? "Línea: " : "L" + donde.substr(1) + ": ") + textoLargo.substr(0, 69));
    }

    if (const std::string& t1 = il.TipoItem[1]; t1.size() == 4 && std::memcmp(t1.data(), "COMN", 4) == 0) continue;
    // Every statement word begins with I, E or D: a data line (most begin with a digit) is
    // none of them, and the texts of its first item are not made.
    const std::string_view v1 = il.Textos(1);
    const char c0 = v1.empty() ? ' ' : v1[0];
    const bool sentencia = c0 == 'I' || c0 == 'E' || c0 == 'D';
    const std::string t4 = sentencia ? il.Texto4Item[1] : std::string();
    const std::string t8 = sentencia ? il.Texto8Item[1] : std::string();

    if (anulado) {  // the body of a refused loop
      if (recorta(t8) == "DO") ++ec.ProfundidadAnulada;
      else if (prefijo(t8, "ENDDO") && ec.ProfundidadAnulada-- == 0) ec.BucleAnulado = 0;
      continue;
    }
    if (!ec.GrabandoBucle && (ec.LineaLista == 1 || ec.LineaAsignada == 1)) continue;

    const bool etiqueta = il.EntItem[1] == -1 && lenguaje::esNumero(1) &&
                          recorta(il.Texto8Item[2]) == "CONTINUE";
    const bool esIf = sentencia && prefijo(t4, "IF");
    const bool ifThen = esIf && il.Texto4Item[5] == "THEN";
    const bool ifGoto = esIf && il.Texto4Item[5] == "GOTO";
    const bool elseIf = sentencia && prefijo(t8, "ELSEIF") && il.Texto4Item[5] == "THEN";
    const bool esElse = sentencia && il.NItems == 1 && t4 == "ELSE";
    const bool endIf = sentencia && prefijo(t8, "ENDIF");

    if (ec.BuscandoEtiqueta) {
      // Skipping to the label: only the IF blocks met on the way are followed, so that a
      // jump out of a block or over a whole block leaves the blocks as they should be.
      if (etiqueta) {
        ec.BuscandoEtiqueta = 0;
        for (std::size_t k = ec.ProfundidadSalto; k < ec.BloquesIf.size(); ++k)
          ec.BloquesIf[k] = BloqueIf{true, true, true};
      } else if (ifThen) {
        ec.BloquesIf.push_back(BloqueIf{false, true, false});
      } else if (endIf && !ec.BloquesIf.empty()) {
        ec.BloquesIf.pop_back();
        ec.ProfundidadSalto = std::min(ec.ProfundidadSalto, ec.BloquesIf.size());
      }
      continue;
    }

    const bool activa = ec.LineasActivas == 1;
    if (ifGoto) {
      if (activa) {
        bool ok = false;
        const bool c = condicion(ok);
        if (ok && c) {
          ec.BuscandoEtiqueta = 1;
          ec.ProfundidadSalto = ec.BloquesIf.size();
          ec.LineaSalto = lineaActual();
        }
      }
      continue;
    }
    if (ifThen) {
      if (activa) {
        bool ok = false;
        const bool c = condicion(ok);
        // A condition that cannot be tested runs none of the branches.
        ec.BloquesIf.push_back(ok ? BloqueIf{true, c, c} : BloqueIf{true, true, false});
      } else {
        ec.BloquesIf.push_back(BloqueIf{false, true, false});
      }
      continue;
    }
    if (sentencia && recorta(t8) == "IF") {
      if (activa) errorControl("Instrucción IF incompleta (IF a op b THEN / GOTO)", lineaActual());
      continue;
    }
    if (elseIf || esElse || endIf) {
      if (ec.BloquesIf.empty()) {
        errorControl(std::string(endIf ? "ENDIF" : esElse ? "ELSE" : "ELSEIF") + " sin IF",
                     lineaActual());
        continue;
      }
      BloqueIf& b = ec.BloquesIf.back();
      if (endIf) {
        ec.BloquesIf.pop_back();
      } else if (esElse) {
        b.activo = b.padreActivo && !b.ramaTomada;
        b.ramaTomada = true;
      } else if (!b.padreActivo || b.ramaTomada) {
        b.activo = false;
      } else {
        bool ok = false;
        const bool c = condicion(ok);
        b.activo = ok && c;
        b.ramaTomada = !ok || c;
      }
      continue;
    }
    if (etiqueta) continue;  // a label that no jump is looking for
    // The loop needs the word DO itself: a data line may well begin with DOS or DOBLE.
    if (activa && sentencia && recorta(t8) == "DO") {
      abreBucle();
      continue;
    }
    if (activa && sentencia && prefijo(t8, "ENDDO")) {
      cierraBucle();
      continue;
    }
    if (!activa) continue;
    if (ec.GrabandoBucle) {
      grabaLinea();
      continue;
    }
    return 0;
  }
}

}  // namespace korvane
