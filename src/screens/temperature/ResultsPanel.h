// The temperature result panel "Температура": five read-only rows showing a
// Celsius value in five scales, each rounded to 0.01. Edge: Inputs[0] takes
// the Celsius value, Inputs[1] raises the panel.
#pragma once

#include <vector>

#include "runtime/ElEdge.h"
#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;
class ElGroupBox;

}  // namespace kv

namespace kv::temperature {

class ResultsPanel : public InnerScheme {
 public:
  ResultsPanel(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  std::vector<ResultRow> rows;  // °С, F, K, Ранкина, °R: top to bottom
};

}  // namespace kv::temperature
