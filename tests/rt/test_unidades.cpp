#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "carpeta.h"
#include "platform/rt/reloj.h"
#include "platform/rt/unidades.h"

using namespace korvane::rt;
using korvane::prueba::bytesDe;
using korvane::prueba::CarpetaTemporal;
using korvane::prueba::escribeBytes;

// The program's text is CP1252; the file must hold the UTF-8 bytes of the same characters.
TEST(Unidades, LineasCp1252SeEscribenEnUtf8) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("listado.rst");
  ASSERT_EQ(abreUnidad(30, a, Forma::Formateado, Estado::Nuevo), 0) << ultimoError();
  EXPECT_EQ(escribeLinea(30, "Página"), 0);
  EXPECT_EQ(escribeLinea(30, "Cimentación"), 0);
  EXPECT_EQ(escribeLinea(30, "º"), 0);
  ASSERT_EQ(cierraUnidad(30), 0);
  EXPECT_EQ(bytesDe(a), "P\xC3\xA1gina\nCimentaci\xC3\xB3n\n\xC2\xBA\n");

  // Read back: CP1252 again. A CR LF line end loses its CR; a line that is not UTF-8 is
  // taken as CP1252 bytes as it stands.
  escribeBytes(a, "P\xC3\xA1gina\r\nCimentaci\xF3n\n\xC2\xBA");
  ASSERT_EQ(abreUnidad(30, a, Forma::Formateado, Estado::Viejo), 0);
  std::string l;
  EXPECT_EQ(leeLinea(30, l), 0);
  EXPECT_EQ(l, "Página");
  EXPECT_EQ(leeLinea(30, l), 0);
  EXPECT_EQ(l, "Cimentación");
  EXPECT_EQ(leeLinea(30, l), 0);
  EXPECT_EQ(l, "º");
  EXPECT_EQ(leeLinea(30, l), -1);
  EXPECT_EQ(leeLinea(30, l), -1);
  EXPECT_EQ(cierraUnidad(30), 0);

  // A byte-order mark at the start of the file is not part of the first record.
  escribeBytes(a, "\xEF\xBB\xBF*T\xC3\xADtulo\n");
  ASSERT_EQ(abreUnidad(30, a, Forma::Formateado, Estado::Viejo), 0);
  EXPECT_EQ(leeLinea(30, l), 0);
  EXPECT_EQ(l, "*Título");
  EXPECT_EQ(cierraUnidad(30), 0);
}

// Three records of different lengths, read forwards and then backwards with backspace.
TEST(Unidades, RegistrosSinFormatoAdelanteYAtras) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("bloques.tmp");
  const std::vector<std::vector<double>> regs = {{1.5}, {2.0, -3.25, 4.0}, {5.0, 6.0}};
  ASSERT_EQ(abreUnidad(31, a, Forma::NoFormateado, Estado::Reemplazar), 0);
  for (const auto& r : regs)
    ASSERT_EQ(escribeRegistro(31, r.data(), r.size() * sizeof(double)), 0);
  // Framing: 4-byte length before and after each record.
  ASSERT_EQ(vacia(31), 0);
  EXPECT_EQ(std::filesystem::file_size(a), (1 + 3 + 2) * sizeof(double) + 3 * 8);
  const std::string b = bytesDe(a);
  EXPECT_EQ(b.substr(0, 4), std::string("\x08\0\0\0", 4));
  EXPECT_EQ(b.substr(12, 4), std::string("\x08\0\0\0", 4));
  EXPECT_EQ(b.substr(16, 4), std::string("\x18\0\0\0", 4));

  ASSERT_EQ(rebobina(31), 0);
  double v[3];
  std::size_t n = 0;
  for (const auto& r : regs) {
    std::fill(v, v + 3, 0.0);
    ASSERT_EQ(leeRegistro(31, v, sizeof v, &n), 0);
    EXPECT_EQ(n, r.size() * sizeof(double));
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(v[i], r[i]);
  }
  // Backwards: step over the record just read and the one before it, read one, repeat.
  ASSERT_EQ(retrocede(31), 0);
  for (int k = 2; k >= 0; --k) {
    ASSERT_EQ(leeRegistro(31, v, sizeof v, &n), 0) << k;
    EXPECT_EQ(n, regs[k].size() * sizeof(double));
    EXPECT_EQ(v[0], regs[k][0]);
    ASSERT_EQ(retrocede(31), 0);
    if (k > 0) {
      ASSERT_EQ(retrocede(31), 0);
    }
  }
  // At the start of the file a backspace does nothing.
  ASSERT_EQ(retrocede(31), 0);
  ASSERT_EQ(leeRegistro(31, v, sizeof v, &n), 0);
  EXPECT_EQ(v[0], 1.5);

  // A read of a prefix skips the tail of the record: the next read is record 3.
  double primero = 0;
  ASSERT_EQ(leeRegistro(31, &primero, sizeof primero, &n), 0);
  EXPECT_EQ(n, sizeof(double));
  EXPECT_EQ(primero, 2.0);
  ASSERT_EQ(leeRegistro(31, v, sizeof v, &n), 0);
  EXPECT_EQ(v[1], 6.0);
  EXPECT_EQ(leeRegistro(31, v, sizeof v, &n), -1);
  // After the end of the file, a backspace leaves the position after the last record.
  ASSERT_EQ(retrocede(31), 0);
  EXPECT_EQ(leeRegistro(31, v, sizeof v, &n), -1);
  ASSERT_EQ(retrocede(31), 0);
  ASSERT_EQ(retrocede(31), 0);
  ASSERT_EQ(leeRegistro(31, v, sizeof v, &n), 0);
  EXPECT_EQ(v[0], 5.0);

  // Read in pieces, one without storage passed over: the others get their own values, the
  // bytes passed over count as read, and the next read is the next record.
  ASSERT_EQ(rebobina(31), 0);
  ASSERT_EQ(leeRegistro(31, v, sizeof v, &n), 0);
  double a0 = 0, a2 = 0;
  const TrozoLectura piezas[] = {{&a0, sizeof a0}, {nullptr, sizeof(double)}, {&a2, sizeof a2}};
  ASSERT_EQ(leeRegistro(31, piezas, &n), 0);
  EXPECT_EQ(n, 3 * sizeof(double));
  EXPECT_EQ(a0, 2.0);
  EXPECT_EQ(a2, 4.0);
  ASSERT_EQ(leeRegistro(31, v, sizeof v, &n), 0);
  EXPECT_EQ(v[0], 5.0);

  // A damaged frame is an error, not a crash.
  ASSERT_EQ(cierraUnidad(31), 0);
  escribeBytes(a, std::string("\x10\0\0\0abcd", 8));
  ASSERT_EQ(abreUnidad(31, a, Forma::NoFormateado, Estado::Viejo), 0);
  EXPECT_EQ(leeRegistro(31, v, sizeof v, &n), 1);
  EXPECT_NE(ultimoError().find(a), std::string::npos);
  EXPECT_EQ(cierraUnidad(31, true), 0);
  EXPECT_FALSE(existeArchivo(a));
}

TEST(Unidades, RetrocesoDeLineas) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("datos.kvz");
  escribeBytes(a, "uno\r\n\ndos\ntres");  // an empty record, and a last line without its end
  ASSERT_EQ(abreUnidad(32, a, Forma::Formateado, Estado::Viejo), 0);
  std::string l;
  ASSERT_EQ(retrocede(32), 0);  // at the start: nothing
  const char* esperadas[] = {"uno", "", "dos", "tres"};
  for (const char* e : esperadas) {
    ASSERT_EQ(leeLinea(32, l), 0);
    EXPECT_EQ(l, e);
  }
  for (int k = 3; k >= 0; --k) {
    ASSERT_EQ(retrocede(32), 0);
    ASSERT_EQ(leeLinea(32, l), 0);
    EXPECT_EQ(l, esperadas[k]) << k;
    ASSERT_EQ(retrocede(32), 0);
  }
  ASSERT_EQ(leeLinea(32, l), 0);
  EXPECT_EQ(l, "uno");
  EXPECT_EQ(cierraUnidad(32), 0);
}

// Lines are read ahead of the caller in large pieces: a line longer than any piece, lines
// across the pieces' borders and a last line without its end read whole, and whatever follows
// the reads (a write, a backspace, a placing, a flush) finds the file where the lines read end.
TEST(Unidades, LecturaAdelantadaDejaElArchivoDondeVanLasLineas) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("grande.kvz");
  const std::string larga(200'000, 'x');  // longer than the pieces read ahead
  std::string contenido = "\xEF\xBB\xBFprimera\r\n" + larga + "\n";
  std::vector<std::string> cortas;
  std::vector<std::size_t> inicios;  // the byte where each short line starts
  for (int i = 0; i < 20'000; ++i) {
    // Now and then a line that is not plain ASCII (in UTF-8, or a byte of CP1252 as it is).
    const bool enie = i % 997 == 3, cp1252 = i == 15'000;
    cortas.push_back("linea " + std::to_string(i) + (enie || cp1252 ? " año" : ""));
    inicios.push_back(contenido.size());
    contenido += "linea " + std::to_string(i) + (enie ? " a\xC3\xB1o" : cp1252 ? " a\xF1o" : "") +
                 (i % 2 ? "\n" : "\r\n");
  }
  contenido += "ultima sin fin";
  escribeBytes(a, contenido);
  auto inicioDe = [&](int i) { return inicios[static_cast<std::size_t>(i)]; };

  ASSERT_EQ(abreUnidad(40, a, Forma::Formateado, Estado::Viejo), 0) << ultimoError();
  std::string l;
  ASSERT_EQ(leeLinea(40, l), 0);
  EXPECT_EQ(l, "primera");  // without the byte-order mark and the CR
  ASSERT_EQ(leeLinea(40, l), 0);
  EXPECT_EQ(l, larga);
  for (int i = 0; i < 12'345; ++i) {
    ASSERT_EQ(leeLinea(40, l), 0);
    ASSERT_EQ(l, cortas[static_cast<std::size_t>(i)]);
  }
  // Placed among the lines that are not ASCII: each is converted, the others kept as they are.
  ASSERT_EQ(posicionaEn(40, static_cast<long long>(inicioDe(14'000))), 0);
  for (int i = 14'000; i < 20'000; ++i) {
    ASSERT_EQ(leeLinea(40, l), 0);
    ASSERT_EQ(l, cortas[static_cast<std::size_t>(i)]);
  }
  ASSERT_EQ(posicionaEn(40, static_cast<long long>(inicioDe(12'345))), 0);
  // A backspace, a flush and a placing see the position of the lines read.
  ASSERT_EQ(retrocede(40), 0);
  ASSERT_EQ(leeLinea(40, l), 0);
  EXPECT_EQ(l, cortas[12'344]);
  ASSERT_EQ(vacia(40), 0);
  ASSERT_EQ(leeLinea(40, l), 0);
  EXPECT_EQ(l, cortas[12'345]);
  ASSERT_EQ(posicionaEn(40, static_cast<long long>(inicioDe(7))), 0);
  std::string_view v;
  ASSERT_EQ(leeLinea(40, v), 0);
  EXPECT_EQ(v, cortas[7]);
  ASSERT_EQ(rebobina(40), 0);
  ASSERT_EQ(leeLinea(40, v), 0);
  EXPECT_EQ(v, "primera");
  // To the end: the last line has no end of line, then the end of the file.
  ASSERT_EQ(posicionaEn(40, static_cast<long long>(inicioDe(19'999))), 0);
  ASSERT_EQ(leeLinea(40, l), 0);
  EXPECT_EQ(l, cortas[19'999]);
  ASSERT_EQ(leeLinea(40, l), 0);
  EXPECT_EQ(l, "ultima sin fin");
  EXPECT_EQ(leeLinea(40, l), -1);
  // A record written after some lines is the new last one, just after them.
  ASSERT_EQ(posicionaEn(40, static_cast<long long>(inicioDe(100))), 0);
  for (int i = 100; i < 103; ++i) ASSERT_EQ(leeLinea(40, l), 0);
  ASSERT_EQ(escribeLinea(40, "nueva"), 0);
  ASSERT_EQ(cierraUnidad(40), 0);
  EXPECT_EQ(bytesDe(a), contenido.substr(0, inicioDe(103)) + "nueva\n");
}

TEST(Unidades, EstadosDeApertura) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("modelo.evd");
  escribeBytes(a, "antiguo\n");

  // new: the file must not exist, and the failure names it.
  EXPECT_EQ(abreUnidad(33, a, Forma::Formateado, Estado::Nuevo), 1);
  EXPECT_NE(ultimoError().find(a), std::string::npos);
  EXPECT_FALSE(unidadConectada(33));
  // old: the file must exist.
  const std::string falta = dir.archivo("falta.kvz");
  EXPECT_EQ(abreUnidad(33, falta, Forma::Formateado, Estado::Viejo), 1);
  EXPECT_NE(ultimoError().find(falta), std::string::npos);
  EXPECT_FALSE(existeArchivo(falta));
  // A folder that does not exist.
  const std::string imposible = dir.archivo("no/hay/carpeta.rst");
  EXPECT_EQ(abreUnidad(33, imposible, Forma::Formateado, Estado::Desconocido), 1);
  EXPECT_NE(ultimoError().find(imposible), std::string::npos);
  EXPECT_EQ(abreUnidad(33, dir.archivo(""), Forma::Formateado, Estado::Desconocido), 1);

  // old and unknown never truncate at the open.
  for (Estado e : {Estado::Viejo, Estado::Desconocido}) {
    ASSERT_EQ(abreUnidad(33, a, Forma::Formateado, e), 0);
    EXPECT_EQ(cierraUnidad(33), 0);
    EXPECT_EQ(bytesDe(a), "antiguo\n");
  }
  // append writes after the last record.
  ASSERT_EQ(abreUnidad(33, a, Forma::Formateado, Estado::Desconocido, Posicion::Final), 0);
  EXPECT_EQ(escribeLinea(33, "nuevo"), 0);
  EXPECT_EQ(cierraUnidad(33), 0);
  EXPECT_EQ(bytesDe(a), "antiguo\nnuevo\n");

  // A record written in a sequential file is its last one: after a rewind or a backspace
  // the rest of the file is gone.
  ASSERT_EQ(abreUnidad(33, a, Forma::Formateado, Estado::Viejo), 0);
  std::string l;
  ASSERT_EQ(leeLinea(33, l), 0);
  ASSERT_EQ(escribeLinea(33, "otro"), 0);
  EXPECT_EQ(cierraUnidad(33), 0);
  EXPECT_EQ(bytesDe(a), "antiguo\notro\n");

  // replace empties the file.
  ASSERT_EQ(abreUnidad(33, a, Forma::Formateado, Estado::Reemplazar), 0);
  EXPECT_EQ(cierraUnidad(33), 0);
  EXPECT_EQ(bytesDe(a), "");

  // scratch: removed at the close even without the delete flag; also without a name.
  const std::string t = dir.archivo("matrices.tmp");
  ASSERT_EQ(abreUnidad(34, t, Forma::NoFormateado, Estado::Temporal), 0);
  EXPECT_TRUE(existeArchivo(t));
  EXPECT_EQ(cierraUnidad(34), 0);
  EXPECT_FALSE(existeArchivo(t));
  ASSERT_EQ(abreUnidad(34, "", Forma::NoFormateado, Estado::Temporal), 0);
  int x = 7, y = 0;
  EXPECT_EQ(escribeRegistro(34, &x, sizeof x), 0);
  EXPECT_EQ(rebobina(34), 0);
  EXPECT_EQ(leeRegistro(34, &y, sizeof y), 0);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(cierraUnidad(34), 0);
  EXPECT_EQ(cierraUnidad(34), 0);  // not connected: nothing to do
}

TEST(Unidades, ConsultaPorNombreYPorUnidad) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("modelo.rst");
  EXPECT_TRUE(unidadConectada(5));
  EXPECT_TRUE(unidadConectada(6));
  EXPECT_FALSE(unidadConectada(35));
  EXPECT_EQ(unidadDeArchivo(a), 0);
  EXPECT_EQ(archivoDeUnidad(35), "");

  ASSERT_EQ(abreUnidad(35, a, Forma::Formateado, Estado::Nuevo), 0);
  EXPECT_TRUE(unidadConectada(35));
  EXPECT_TRUE(existeArchivo(a));
  EXPECT_EQ(archivoDeUnidad(35), a);
  EXPECT_EQ(unidadDeArchivo(a), 35);
  // The same file by another spelling of its path.
  EXPECT_EQ(unidadDeArchivo(dir.archivo("./sub/../modelo.rst")), 35);

  // A connected unit, or a file connected elsewhere, cannot be opened again.
  const std::string b = dir.archivo("otro.rst");
  EXPECT_EQ(abreUnidad(35, b, Forma::Formateado, Estado::Nuevo), 1);
  EXPECT_NE(ultimoError().find("35"), std::string::npos);
  EXPECT_FALSE(existeArchivo(b));
  EXPECT_EQ(abreUnidad(36, a, Forma::Formateado, Estado::Desconocido), 1);
  EXPECT_NE(ultimoError().find(a), std::string::npos);

  // The wrong form of record on a unit is an error naming the file.
  int x = 0;
  EXPECT_EQ(escribeRegistro(35, &x, sizeof x), 1);
  EXPECT_NE(ultimoError().find(a), std::string::npos);
  std::string l;
  EXPECT_EQ(leeLinea(37, l), 1);  // not connected
  EXPECT_EQ(escribeLinea(5, "x"), 1);  // standard input is not written

  EXPECT_EQ(cierraUnidad(35, true), 0);
  EXPECT_FALSE(existeArchivo(a));
  EXPECT_EQ(unidadDeArchivo(a), 0);
}

// A file opened for reuse reads as empty and ends, once the unit leaves writing, at the last
// record written over it: at a read, a rewind, a backspace and the close, as a replaced file
// would. The file is written in place (the same file, not a new one).
TEST(Unidades, ReutilizarEscribeSobreElArchivoYLoCortaAlDejarDeEscribir) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("ribl.tmp");
  const std::string viejo(1000, 'v');
  const int uno = 11, dos = 22, tres = 33;
  std::size_t n = 0;
  int v = 0;
  auto tamano = [&] { return std::filesystem::file_size(a); };
  constexpr std::size_t kRegistro = sizeof(int) + 8;

  // Read first: nothing of the old content is a record.
  escribeBytes(a, viejo);
  ASSERT_EQ(abreUnidad(35, a, Forma::NoFormateado, Estado::Reutilizar), 0) << ultimoError();
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), -1);
  EXPECT_EQ(cierraUnidad(35), 0);
  EXPECT_EQ(tamano(), 0u);

  // Two records over the old bytes: the close cuts the rest; a flush does not.
  escribeBytes(a, viejo);
  const auto nodo = [&] {
    struct stat st {};
    return ::stat(a.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto antes = nodo();
  ASSERT_EQ(abreUnidad(35, a, Forma::NoFormateado, Estado::Reutilizar), 0);
  EXPECT_EQ(escribeRegistro(35, &uno, sizeof uno), 0);
  EXPECT_EQ(escribeRegistro(35, &dos, sizeof dos), 0);
  EXPECT_EQ(vacia(35), 0);
  EXPECT_EQ(tamano(), viejo.size());
  EXPECT_EQ(nodo(), antes);
  EXPECT_EQ(cierraUnidad(35), 0);
  EXPECT_EQ(tamano(), 2 * kRegistro);

  // A rewind ends the file at the record written; the next read meets its end.
  escribeBytes(a, viejo);
  ASSERT_EQ(abreUnidad(35, a, Forma::NoFormateado, Estado::Reutilizar), 0);
  EXPECT_EQ(escribeRegistro(35, &tres, sizeof tres), 0);
  EXPECT_EQ(rebobina(35), 0);
  EXPECT_EQ(tamano(), kRegistro);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v, &n), 0);
  EXPECT_EQ(v, tres);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), -1);
  // Written again from its start: a backspace steps over the record just written, and the
  // read after it meets the end; so does a read right after a write.
  EXPECT_EQ(rebobina(35), 0);
  EXPECT_EQ(escribeRegistro(35, &uno, sizeof uno), 0);
  EXPECT_EQ(escribeRegistro(35, &dos, sizeof dos), 0);
  EXPECT_EQ(rebobina(35), 0);
  EXPECT_EQ(escribeRegistro(35, &tres, sizeof tres), 0);
  EXPECT_EQ(retrocede(35), 0);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), 0);
  EXPECT_EQ(v, tres);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), -1);
  EXPECT_EQ(rebobina(35), 0);
  EXPECT_EQ(escribeRegistro(35, &dos, sizeof dos), 0);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), -1);
  EXPECT_EQ(cierraUnidad(35), 0);
  EXPECT_EQ(tamano(), kRegistro);

  // A write after a read is the last record, as in every sequential file.
  ASSERT_EQ(abreUnidad(35, a, Forma::NoFormateado, Estado::Reutilizar), 0);
  EXPECT_EQ(escribeRegistro(35, &uno, sizeof uno), 0);
  EXPECT_EQ(escribeRegistro(35, &dos, sizeof dos), 0);
  EXPECT_EQ(escribeRegistro(35, &tres, sizeof tres), 0);
  EXPECT_EQ(rebobina(35), 0);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), 0);
  EXPECT_EQ(escribeRegistro(35, &tres, sizeof tres), 0);
  EXPECT_EQ(rebobina(35), 0);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), 0);
  EXPECT_EQ(v, uno);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), 0);
  EXPECT_EQ(v, tres);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), -1);
  EXPECT_EQ(cierraUnidad(35), 0);
  EXPECT_EQ(tamano(), 2 * kRegistro);

  // A file that did not exist is made.
  const std::string b = dir.archivo("nuevo.tmp");
  ASSERT_EQ(abreUnidad(35, b, Forma::NoFormateado, Estado::Reutilizar), 0);
  EXPECT_EQ(cierraUnidad(35), 0);
  EXPECT_TRUE(existeArchivo(b));
}

// A cut of a reused file that fails fails the read that asked for it, and stays pending: the
// read tried again cuts and meets the end of the file, never the old bytes past the last record.
TEST(Unidades, ReutilizarConCorteFallidoNoLeeLoViejo) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("aux1.tmp");
  escribeBytes(a, std::string(1000, 'v'));
  const int uno = 11;
  int v = 0;
  ASSERT_EQ(abreUnidad(35, a, Forma::NoFormateado, Estado::Reutilizar), 0) << ultimoError();
  ASSERT_EQ(escribeRegistro(35, &uno, sizeof uno), 0);
  InyectaFallo(Operacion::Corte, 1, EIO);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), 1);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), -1) << ultimoError();
  EXPECT_EQ(std::filesystem::file_size(a), sizeof uno + 8);
  // At a rewind and at the close alike.
  ASSERT_EQ(rebobina(35), 0);
  ASSERT_EQ(escribeRegistro(35, &uno, sizeof uno), 0);
  InyectaFallo(Operacion::Corte, 1, EIO);
  EXPECT_EQ(rebobina(35), 1);
  ASSERT_EQ(rebobina(35), 0);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), 0);
  EXPECT_EQ(v, uno);
  EXPECT_EQ(leeRegistro(35, &v, sizeof v), -1);
  InyectaFallo(Operacion::Corte, 0, 0);
  EXPECT_EQ(cierraUnidad(35), 0);
}

// A write that the device refuses is reported with the file's name; a device that takes
// everything is written like a file.
TEST(Unidades, FalloDeEscritura) {
  if (!existeArchivo("/dev/full") || !existeArchivo("/dev/null")) GTEST_SKIP();
  ASSERT_EQ(abreUnidad(43, "/dev/full", Forma::Formateado, Estado::Viejo), 0);
  EXPECT_EQ(escribeLinea(43, "Resultados"), 0);  // still in the buffer
  EXPECT_EQ(vacia(43), 1);
  EXPECT_NE(ultimoError().find("/dev/full"), std::string::npos);
  // The failed write was checked above: the close only frees the unit.
  static_cast<void>(cierraUnidad(43));
  ASSERT_EQ(abreUnidad(43, "/dev/full", Forma::NoFormateado, Estado::Viejo), 0);
  std::vector<char> grande(1 << 20, 'x');
  EXPECT_EQ(escribeRegistro(43, grande.data(), grande.size()), 1);
  EXPECT_NE(ultimoError().find("/dev/full"), std::string::npos);
  static_cast<void>(cierraUnidad(43));

  ASSERT_EQ(abreUnidad(43, "/dev/null", Forma::Formateado, Estado::Desconocido), 0);
  EXPECT_EQ(escribeLinea(43, "nada"), 0);
  EXPECT_EQ(cierraUnidad(43), 0);
}

// Every reason the system can give is said in the program's words, never in the system's own
// English text: a failed open, and every other number the system may set.
TEST(Unidades, ElMotivoDelSistemaSeDiceEnCastellano) {
  CarpetaTemporal c;
  const std::string falta = c.archivo("no_hay/datos.kvz");
  ASSERT_EQ(abreUnidad(43, falta, Forma::Formateado, Estado::Nuevo), 1);
  EXPECT_NE(ultimoError().find(motivoSistema(ENOENT)), std::string::npos) << ultimoError();
  for (int e = 1; e < 134; ++e) {
    SCOPED_TRACE(e);
    const std::string m = motivoSistema(e);
    EXPECT_FALSE(m.empty());
    EXPECT_NE(m, std::strerror(e));
  }
  EXPECT_EQ(motivoSistema(EACCES), "permiso denegado");
}

TEST(Unidades, CierreDeTodas) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("modelo.err");
  const std::string t = dir.archivo("rigideces.tmp");
  ASSERT_EQ(abreUnidad(38, a, Forma::Formateado, Estado::Reemplazar), 0);
  ASSERT_EQ(abreUnidad(39, t, Forma::NoFormateado, Estado::Temporal), 0);
  ASSERT_EQ(escribeLinea(38, "** ERROR **"), 0);
  EXPECT_EQ(cierraTodasLasUnidades(), 0);
  EXPECT_FALSE(unidadConectada(38));
  EXPECT_FALSE(unidadConectada(39));
  EXPECT_TRUE(unidadConectada(5));
  EXPECT_TRUE(unidadConectada(6));
  EXPECT_EQ(bytesDe(a), "** ERROR **\n");
  EXPECT_FALSE(existeArchivo(t));
}

TEST(Reloj, RelojDePrueba) {
  FechaHora f{2026, 3, 14, 9, 5, 7, 0};
  fijaRelojPrueba(f, 100.0);
  EXPECT_EQ(fechaHora().anio, 2026);
  EXPECT_EQ(fechaHora().minuto, 5);
  EXPECT_EQ(tiempoPared(), 100.0);
  avanzaRelojPrueba(2.5);
  pausa(5.0);  // no wait: the fixed clock advances
  EXPECT_EQ(tiempoPared(), 107.5);
  EXPECT_EQ(tiempoCPU(), 107.5);
  fijaRelojPrueba(std::nullopt);
  FechaHora r = fechaHora();
  EXPECT_GE(r.anio, 2024);
  EXPECT_GE(r.mes, 1);
  EXPECT_LE(r.mes, 12);
  double c0 = tiempoCPU();
  volatile double s = 0;
  for (int i = 0; i < 2000000; ++i) s = s + i;
  EXPECT_GE(tiempoCPU(), c0);
}

// Deleting a file reached through a link removes the link, never the file it points to.
TEST(Unidades, BorrarUnEnlaceNoBorraSuDestino) {
  CarpetaTemporal dir;
  const std::string destino = dir.archivo("datos.kvz");
  escribeBytes(destino, "1 0 0\n");
  for (Estado estado : {Estado::Temporal, Estado::Desconocido}) {
    const std::string enlace = dir.archivo("enlace.tmp");
    std::filesystem::create_symlink(destino, enlace);
    ASSERT_EQ(abreUnidad(44, enlace, Forma::Formateado, estado), 0);
    EXPECT_EQ(cierraUnidad(44, true), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(enlace));
    EXPECT_EQ(bytesDe(destino), "1 0 0\n");
  }
}

// ---- Protected files ------------------------------------------------------------------------

namespace {

// The names in the folder other than the file: a work copy left behind would be one.
std::vector<std::string> otrosEn(const std::string& archivo) {
  std::vector<std::string> v;
  const std::filesystem::path p(archivo);
  for (const auto& e : std::filesystem::directory_iterator(p.parent_path()))
    if (e.path().filename() != p.filename()) v.push_back(e.path().filename().string());
  return v;
}

}  // namespace

// Whatever a protected unit writes, the file holds what it held until the unit is confirmed;
// then it holds what the unit wrote, unless a write or the replacement failed: then it holds what
// it held before, byte for byte, and the failure says so. No work copy is left beside it, and
// the unit goes on from what it holds (a file written anew holds nothing until it is written).
TEST(Unidades, UnArchivoProtegidoGuardaLoQueTeniaHastaConfirmarse) {
  const std::string viejo = "listado anterior\n\xC3\xBAltima l\xC3\xADnea\n";
  const std::string nada = "-";
  struct Caso {
    const char* que;
    bool habia;  // the file exists before
    Contenido contenido;
    Posicion posicion;
    std::vector<const char*> lineas;  // "" rewinds
    Operacion falla;                  // Apertura: nothing fails
    long cual;                        // the failing write or rename, counted from the first
    int confirmada;                   // the result of confirma
    std::string despues;              // the file after the confirmation ("-" none)
    std::string luego;                // the file after one more line and the close
    const char* dicho;                // the end of the failure's text
  };
  const Caso casos[] = {
      {"written anew", true, Contenido::Nuevo, Posicion::Inicio, {"a", "b"}, Operacion::Apertura, 0, 0, "a\nb\n",
       "a\nb\nsigue\n", ""},
      {"written anew, nothing written", true, Contenido::Nuevo, Posicion::Inicio, {}, Operacion::Apertura, 0, 0, "",
       "sigue\n", ""},
      {"anew if written, never written", true, Contenido::NuevoSiSeEscribe, Posicion::Inicio, {}, Operacion::Apertura,
       0, 0, viejo, "sigue\n", ""},
      {"anew if written, no file before", false, Contenido::NuevoSiSeEscribe, Posicion::Inicio, {},
       Operacion::Apertura, 0, 0, nada, "sigue\n", ""},
      {"anew if written, written", true, Contenido::NuevoSiSeEscribe, Posicion::Inicio, {"c"}, Operacion::Apertura, 0,
       0, "c\n", "c\nsigue\n", ""},
      {"appended", true, Contenido::DelArchivo, Posicion::Final, {"c", "d"}, Operacion::Apertura, 0, 0,
       viejo + "c\nd\n", viejo + "c\nd\nsigue\n", ""},
      {"appended, then written again from the start", true, Contenido::DelArchivo, Posicion::Final, {"c", "", "z"},
       Operacion::Apertura, 0, 0, "z\n", "z\nsigue\n", ""},
      {"written over from the start", true, Contenido::DelArchivo, Posicion::Inicio, {"z"}, Operacion::Apertura, 0, 0,
       "z\n", "z\nsigue\n", ""},
      {"an append that fails", true, Contenido::DelArchivo, Posicion::Final, {"c", "d", "e"}, Operacion::Escritura, 2,
       1, viejo, viejo + "sigue\n", "no queda espacio en el disco; se conserva el archivo anterior"},
      {"a copy that fails", true, Contenido::Nuevo, Posicion::Inicio, {"a", "b"}, Operacion::Escritura, 2, 1, viejo,
       "sigue\n", "no queda espacio en el disco; se conserva el archivo anterior"},
      {"a new file that fails", false, Contenido::Nuevo, Posicion::Inicio, {"a"}, Operacion::Escritura, 1, 1, nada,
       "sigue\n", "no queda espacio en el disco; el archivo no se ha escrito"},
      {"a replacement that fails", true, Contenido::NuevoSiSeEscribe, Posicion::Inicio, {"a"}, Operacion::Renombrado,
       1, 1, viejo, "sigue\n", "; se conserva el archivo anterior"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    CarpetaTemporal dir;
    const std::string a = dir.archivo("modelo.rst");
    if (c.habia) escribeBytes(a, viejo);
    ASSERT_EQ(abreUnidadProtegida(33, a, c.contenido, c.posicion), 0) << ultimoError();
    if (c.falla != Operacion::Apertura) InyectaFallo(c.falla, c.cual, ENOSPC);
    // A failure on the way is what the confirmation below reports.
    for (const char* l : c.lineas) {
      if (*l == '\0') static_cast<void>(rebobina(33));
      else escribeLinea(33, l);
    }
    vacia(33);
    // Nothing written over the file yet, whatever has been written.
    if (c.habia && c.contenido != Contenido::DelArchivo) {
      EXPECT_EQ(bytesDe(a), viejo);
    }
    const std::string escrito = ultimoError();
    EXPECT_EQ(enTrabajo(33), !c.lineas.empty() || c.contenido == Contenido::Nuevo);
    EXPECT_EQ(confirma(33), c.confirmada);
    const std::string dicho = c.falla == Operacion::Renombrado ? ultimoError() : escrito;
    if (*c.dicho) {
      EXPECT_TRUE(dicho.ends_with(c.dicho)) << dicho;
    }
    InyectaFallo(c.falla, 0, 0);
    if (c.despues == nada) {
      EXPECT_FALSE(existeArchivo(a));
    } else {
      EXPECT_EQ(bytesDe(a), c.despues);
    }
    EXPECT_EQ(otrosEn(a), std::vector<std::string>{});
    EXPECT_EQ(escribeLinea(33, "sigue"), 0);
    EXPECT_EQ(cierraUnidad(33), 0);
    EXPECT_EQ(bytesDe(a), c.luego);
    EXPECT_EQ(otrosEn(a), std::vector<std::string>{});
  }
}

// The work copies that a killed run left beside a file go when the file is opened again; a live
// run's stays. Abandoned work leaves the file as it was.
TEST(Unidades, LasCopiasDeUnaEjecucionMuertaSeBorranAlAbrir) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("modelo.avs");
  escribeBytes(a, "avisos\n");
  const pid_t hijo = ::fork();
  if (hijo == 0) ::_exit(0);
  ASSERT_GT(hijo, 0);
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  const std::string muerta = dir.archivo(".modelo.avs." + std::to_string(hijo) + "~");
  const std::string viva = dir.archivo(".modelo.avs." + std::to_string(::getppid()) + "~");
  const std::string ajena = dir.archivo(".modelo.avs.nada~");
  for (const std::string& c : {muerta, viva, ajena}) escribeBytes(c, "copia\n");
  ASSERT_EQ(abreUnidadProtegida(33, a, Contenido::DelArchivo, Posicion::Final), 0) << ultimoError();
  EXPECT_FALSE(existeArchivo(muerta));
  EXPECT_TRUE(existeArchivo(viva));
  EXPECT_TRUE(existeArchivo(ajena));
  EXPECT_EQ(escribeLinea(33, "mas"), 0);
  abandona(33);
  EXPECT_FALSE(enTrabajo(33));
  EXPECT_EQ(cierraUnidad(33), 0);
  EXPECT_EQ(bytesDe(a), "avisos\n");
}
