#pragma once

// Reads a formula in the worked solution's plain Unicode form back and works
// it out on its own, with its own pi, powers and trigonometry: what a
// student with a calculator would do with the line. Not the solution's
// evaluator: a formula that shows one thing and means another fails here.
//
//   sum     := product (('+' | '−') product)*
//   product := unary (('·' | '/') unary | unary written right after)*
//   unary   := ('−' | '-' | '+') unary | power
//   power   := primary superscript* '°'?
//   primary := number | '(' sum ')' | '√' power | name '(' sum (sep sum)* ')' | 'σ'

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class PlainFormulaReader {
 public:
  // sigma: the value the letter σ stands for, when the formula has it.
  PlainFormulaReader(std::string_view text, std::string_view decimalSeparator, double sigma = 0)
      : text_(text), sep_(decimalSeparator), sigma_(sigma) {}

  // The value, or nullopt when the text is not a formula of this grammar.
  std::optional<double> Value() {
    try {
      pos_ = 0;
      largest_ = 0;
      const double v = Sum();
      Blanks();
      if (pos_ != text_.size()) return std::nullopt;
      return v;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  // The largest magnitude of a number read, for the rounding a sum of large
  // terms may leave.
  double Largest() const { return largest_; }

 private:
  void Blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool Take(std::string_view token) {
    Blanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  void Expect(std::string_view token) {
    if (!Take(token)) throw std::runtime_error("expected " + std::string(token));
  }

  double Sum() {
    double v = Product();
    for (;;) {
      if (Take("+"))
        v += Product();
      else if (Take("\u2212"))
        v -= Product();
      else
        return v;
    }
  }

  bool StartsPrimary() {
    Blanks();
    return pos_ < text_.size() && (text_[pos_] == '(' || text_.substr(pos_, 2) == "\u03C3" ||
                                   text_.substr(pos_, 3) == "\u221A" || std::isdigit(static_cast<unsigned char>(text_[pos_])));
  }

  double Product() {
    double v = Unary();
    for (;;) {
      if (Take("\u00B7"))
        v *= Unary();
      else if (Take("/"))
        v /= Unary();
      else if (StartsPrimary())
        v *= Power();
      else
        return v;
    }
  }

  double Unary() {
    if (Take("\u2212") || Take("-")) return -Unary();
    if (Take("+")) return Unary();
    return Power();
  }

  double Power() {
    double v = Primary();
    for (;;) {
      std::string digits;
      static const char* const kSuper[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                           "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
      for (bool more = true; more;) {
        more = false;
        if (text_.substr(pos_, 3) == "\u207B") {
          digits += '-';
          pos_ += 3;
          more = true;
        }
        for (int d = 0; d < 10 && !more; ++d) {
          const std::string_view s = kSuper[d];
          if (text_.substr(pos_, s.size()) == s) {
            digits += static_cast<char>('0' + d);
            pos_ += s.size();
            more = true;
          }
        }
      }
      if (digits.empty()) break;
      int exponent = 0;
      std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
      v = std::pow(v, exponent);
    }
    Take("\u00B0");  // degrees: the functions take and give them
    return v;
  }

  double Primary() {
    Blanks();
    if (Take("(")) {
      const double v = Sum();
      Expect(")");
      return v;
    }
    if (Take("\u221A")) return std::sqrt(Power());
    if (Take("\u03C3")) return sigma_;
    for (std::string_view name : {"atan2", "cos", "sin"}) {
      if (!Take(name)) continue;
      Expect("(");
      std::vector<double> args{Sum()};
      const std::string_view listSep = sep_ == "," ? ";" : ",";
      while (Take(listSep)) args.push_back(Sum());
      Expect(")");
      constexpr double kDegree = std::numbers::pi / 180.0;
      if (name == "atan2" && args.size() == 2) return std::atan2(args[0], args[1]) / kDegree;
      if (name == "cos" && args.size() == 1) return std::cos(args[0] * kDegree);
      if (name == "sin" && args.size() == 1) return std::sin(args[0] * kDegree);
      throw std::runtime_error("arguments");
    }
    return NumberHere();
  }

  // Digits, one decimal separator, an exponent after e or E.
  double NumberHere() {
    std::string plain;
    auto digits = [&] {
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) plain += text_[pos_++];
    };
    digits();
    if (text_.substr(pos_, sep_.size()) == sep_ && pos_ + sep_.size() <= text_.size() &&
        (pos_ + sep_.size() == text_.size() || std::isdigit(static_cast<unsigned char>(text_[pos_ + sep_.size()])) ||
         !plain.empty())) {
      // A comma separator followed by a blank is a list separator, not a decimal.
      if (!(sep_ == "," && pos_ + 1 < text_.size() && text_[pos_ + 1] == ' ')) {
        plain += '.';
        pos_ += sep_.size();
        digits();
      }
    }
    if (plain.empty() || plain == ".") throw std::runtime_error("number");
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      plain += 'e';
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) plain += text_[pos_++];
      digits();
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (ec != std::errc() || end != plain.data() + plain.size()) throw std::runtime_error("number");
    largest_ = std::max(largest_, std::fabs(v));
    return v;
  }

  std::string_view text_;
  std::string_view sep_;
  double sigma_;
  std::size_t pos_ = 0;
  double largest_ = 0;
};
