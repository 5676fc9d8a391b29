#include "platform/rt/texto.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvane {

namespace {

// Unicode of the CP1252 bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> kAltos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t unicodeDe(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) {
    char32_t u = kAltos[b - 0x80];
    return u ? u : b;  // undefined bytes pass as the C1 control of the same value
  }
  return b;
}

// The CP1252 byte of a code point, or -1 when the code page has none.
int byteDe(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kAltos[i] == u) return 0x80 + i;
  if (u >= 0x80 && u < 0xA0 && kAltos[u - 0x80] == 0) return static_cast<int>(u);
  return -1;
}

void anadeUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The code point of the UTF-8 character at s[i] and its length, or length 0 when the bytes there
// are no UTF-8 character (cut, overlong or a stray continuation byte).
char32_t decodifica(std::string_view s, std::size_t i, int& len) {
  auto b = static_cast<unsigned char>(s[i]);
  len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len <= 1 || i + len > s.size()) {
    if (len > 1) len = 0;
    return b;
  }
  char32_t u = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      len = 0;
      return b;
    }
    u = (u << 6) | (c & 0x3F);
  }
  if ((len == 2 && u < 0x80) || (len == 3 && u < 0x800) || (len == 4 && u < 0x10000) ||
      u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
    len = 0;
  return u;
}

bool esBlanco(char c) { return c == ' ' || c == '\0'; }

}  // namespace

std::string_view recorta(std::string_view s) {
  std::size_t n = s.size();
  // Eight characters at a time over the padding of a fixed-width text: a byte is a blank or
  // a zero exactly when it has no bit but the blank's.
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + n - 8, 8);
    if ((w & ~0x2020202020202020ULL) != 0) break;
    n -= 8;
  }
  while (n > 0 && esBlanco(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view recortaAmbos(std::string_view s) {
  s = recorta(s);
  std::size_t i = 0;
  while (i < s.size() && esBlanco(s[i])) ++i;
  return s.substr(i);
}

std::string rellena(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, n));
  r.resize(n, ' ');
  return r;
}

bool mismaPalabra(std::string_view a, std::string_view b) {
  // Mostly a word of the same width as the one it is compared with.
  if (a.size() == b.size() && a == b) return true;
  return recorta(a) == recorta(b);
}

bool mismaPalabra(std::string_view a, std::string_view b, std::size_t n) {
  return rellena(a, n) == rellena(b, n);
}

char mayuscula(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b < 0x80) return c;
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 0x10);  // š œ ž
  if (b == 0xFF) return static_cast<char>(0x9F);                                // ÿ
  return c;
}

std::string mayusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = mayuscula(c);
  return r;
}

std::size_t largoAscii(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w & 0x8080808080808080ULL) break;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return i;
  return s.size();
}

bool esAscii(std::string_view s) { return largoAscii(s) == s.size(); }

std::string cp1252AUtf8(std::string_view s) {
  if (esAscii(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s) anadeUtf8(out, unicodeDe(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8ACp1252(std::string_view s) {
  if (esAscii(s)) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    int len = 0;
    const char32_t u = decodifica(s, i, len);
    if (len == 0) return std::string(s);
    const int byte = byteDe(u);
    if (byte < 0) return std::string(s);
    out += static_cast<char>(byte);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

std::string textoDeNombre(std::string_view nombre) {
  std::string out;
  out.reserve(nombre.size());
  std::size_t i = 0;
  while (i < nombre.size()) {
    int len = 0;
    const char32_t u = decodifica(nombre, i, len);
    const int byte = len == 0 ? -1 : byteDe(u);
    out += (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0 && unicodeDe(static_cast<unsigned char>(byte)) == static_cast<char32_t>(byte)))
               ? '?'
               : static_cast<char>(byte);
    i += len == 0 ? 1 : static_cast<std::size_t>(len);
  }
  return out;
}

}  // namespace korvane
