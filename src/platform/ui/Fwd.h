#pragma once
// Forward declarations of the widget layer.

namespace arpg::ui {

class Widget;
class TextField;
class RichTextField;
class TextInput;
class Button;
class List;
class Loader;
class ProgressBar;
class Slider;
class Image;
class Graph;
class PageController;
class Panel;
class Stage;
struct TapEvent;

}  // namespace arpg::ui
