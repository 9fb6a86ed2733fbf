/* The audio chip configuration library: the interface the headset page loads at run time.
 *
 * Call order: ConfLibInit, CreateDeviceList, GetDeviceCount and GetDeviceById per flow, then
 * PropertyControl on the records it gave. Every entry point answers 0 on success.
 *
 * PropertyControl takes the address of a pointer to the value buffer and, optionally, the
 * address of a pointer to an argument buffer, each with its size in bytes. A set reads a raw
 * 32-bit value (an int32 for switches, selections and gains, an IEEE single for volumes) from the
 * value buffer; a get writes its answer there as terminated wide-character decimal text. The
 * argument buffer, when given, starts with an int32 channel: -1 the capture volume, 0 the
 * monitor volume.
 */
#ifndef LOMAR_CONFLIB_H
#define LOMAR_CONFLIB_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { CONFLIB_FLOW_PLAYBACK = 0, CONFLIB_FLOW_CAPTURE = 1 };
enum { CONFLIB_KIND_PLAYBACK = 1, CONFLIB_KIND_CAPTURE = 2 };

enum {
  CONFLIB_OK = 0,
  CONFLIB_E_ARGUMENT = 1,   /* a null pointer, an unknown flow or index, a wrong-sized buffer */
  CONFLIB_E_UNSET = 2,      /* the property has no value yet, or the device does not have it */
  CONFLIB_E_SPACE = 3,      /* the value buffer cannot hold the answer */
  CONFLIB_E_MIXER = 4,      /* the sound card's mixer refused */
  CONFLIB_E_STATE = 5,      /* not initialised, or no device list yet */
  CONFLIB_E_UNSUPPORTED = 6 /* the entry point does nothing on this system */
};

/* One endpoint as GetDeviceById gives it: d0 its index in the list, kind playback (1) or capture
 * (2), d2 the ALSA card number, flag 1 when the card is the headset's audio chip. */
typedef struct ConfLibDeviceRecord {
  uint32_t d0;
  uint32_t kind;
  uint32_t d2;
  uint32_t flag;
} ConfLibDeviceRecord;

int ConfLibInit(void);
int ConfLibUnInit(void);
int CreateDeviceList(void);
int GetDeviceCount(uint32_t flow, uint32_t* count);
int GetDeviceById(uint32_t flow, uint32_t index, ConfLibDeviceRecord* record);
int PropertyControl(ConfLibDeviceRecord device, const wchar_t* property, void** value, uint32_t valueBytes,
                    void** arguments, uint32_t argumentBytes, int set);
int RegisterCallbackFunction(void (*callback)(void* context, uint32_t event), void* context);
int ShowAsioPanel(void);
int PlayTestSound(ConfLibDeviceRecord device);
int StopTestSound(ConfLibDeviceRecord device);
int CloseTestSound(ConfLibDeviceRecord device);

/* The sound cards and their mixer controls as the library reaches them. The library uses ALSA
 * unless ConfLibSetMixer names another access (tests); a null table restores ALSA. Controls are
 * named as ALSA's simple mixer shows them, with "Volume" values scaled to 0.0-1.0 and "Switch"
 * values 0 or 1: "Mic Capture Volume", "Mic Capture Switch", "Mic Playback Volume" (monitor),
 * "Mic Playback Switch". */
typedef struct ConfLibCard {
  int number;
  char id[64];
  uint16_t usbVendor;
  uint16_t usbProduct;
  int hasPlayback;
  int hasCapture;
} ConfLibCard;

typedef struct ConfLibMixerOps {
  void* context;
  /* Fills up to capacity cards and the number found; 0 on success. */
  int (*listCards)(void* context, ConfLibCard* cards, uint32_t capacity, uint32_t* count);
  /* 1 when the card has the control. */
  int (*hasControl)(void* context, int card, const char* control);
  int (*getControl)(void* context, int card, const char* control, double* value);
  int (*setControl)(void* context, int card, const char* control, double value);
} ConfLibMixerOps;

int ConfLibSetMixer(const ConfLibMixerOps* ops);

#ifdef __cplusplus
}
#endif

#endif
