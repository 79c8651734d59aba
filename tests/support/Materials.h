#pragma once

// Materials for the failure criteria's tests, each by the strengths that
// make it; Combined puts several together.

#include <initializer_list>

#include "analysis/criteria/FailureCriteria.h"

namespace materials {

using tq::analysis::Material;

inline Material Ductile(double sy) {
  Material m;
  m.yieldStrength = sy;
  return m;
}

inline Material YieldingUnequally(double syt, double syc) {
  Material m;
  m.yieldTension = syt;
  m.yieldCompression = syc;
  return m;
}

inline Material Brittle(double sut, double suc) {
  Material m;
  m.ultimateTension = sut;
  m.ultimateCompression = suc;
  return m;
}

inline Material Frictional(double c, double phi, double u = 0) {
  Material m;
  m.cohesion = c;
  m.frictionAngle = phi;
  m.porePressure = u;
  return m;
}

// Every strength any of them sets, the later ones winning.
inline Material Combined(std::initializer_list<Material> parts) {
  Material m;
  for (const Material& p : parts) {
    for (auto field : {&Material::yieldStrength, &Material::yieldTension, &Material::yieldCompression,
                       &Material::ultimateTension, &Material::ultimateCompression, &Material::cohesion,
                       &Material::frictionAngle})
      if (p.*field) m.*field = p.*field;
    if (p.porePressure != 0) m.porePressure = p.porePressure;
  }
  return m;
}

}  // namespace materials
