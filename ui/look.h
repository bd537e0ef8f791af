#pragma once

namespace quillmor {

class Form1;
class Form2;

// The windows' fonts, colours and background, kept apart from their layout
// and behaviour so that the look can change on its own.
namespace Look {

void Apply(Form1& form);
void Apply(Form2& form);

}  // namespace Look
}  // namespace quillmor
