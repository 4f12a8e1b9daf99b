/*
 * Defines one integer set to zero and does nothing else.
 */
namespace app {
int appPlaceholder = 0;
}
