; The conformance host: runs the driver by EXEC and calls every one of its 33 services through
; INT 06h, as the game would: start-up, the board, a drag, menus and the bar, and removal. Before
; each call it sets AX, BX, CX, DX, SI, DI, BP, DS, ES and the flags (carry, direction, interrupt
; and the rest) to values of its choosing and fills its free stack with a pattern; after it, it
; checks as machine code sees them that every register, flag and SS:SP came back as it left
; them, that the call wrote nothing of its buffer but its result at ES:DI, and how much of its
; stack the call used. It hooks the timer tick itself, chaining to the driver's handler.
;
; The services that wait for the user (the board turn, the drag, a menu, the bar) wait here for
; the input first: a script run alongside gives it (tests/dos/conform.script).
;
; Standard output: one line per service, then a summary; exit code 0 when every check held.
cpu 286
org 100h

SERVICES equ 33
RESULT_KEEP equ 10                      ; result bytes kept for the report
BUFFER_BYTES equ 120h                   ; the host's buffer at ES:0, watched as a whole
RESULT_AT equ 10h                       ; DI of every call
SENTINEL equ 0CCh
STACK_BYTES equ 512
STACK_FILL equ 5AA5h
SERVICE_VECTOR equ 06h
TICK_VECTOR equ 1Ch

; The argument registers of a service that takes none.
NO_BX equ 0B1B2h
NO_CX equ 0C1C2h
NO_DX equ 0D1D2h

; Key bytes of service 18.
LEFT_HELD equ 0F7h
RIGHT_HELD equ 0F6h
BAR_BOTTOM equ 12                       ; the pointer is over the bar's headers up to this row

; The registers as saved before and after a call, in this order.
R_AX equ 0
R_BX equ 2
R_CX equ 4
R_DX equ 6
R_SI equ 8
R_DI equ 10
R_BP equ 12
R_DS equ 14
R_ES equ 16
R_SS equ 18
R_SP equ 20
R_FLAGS equ 22
REGISTERS equ 12

; A call's record: service, BX, CX, DX, the bytes it writes, its input (0 for none).
C_SERVICE equ 0
C_BX equ 1
C_CX equ 3
C_DX equ 5
C_RESULT equ 7
C_INPUT equ 8

; service NUMBER, BX, CX, DX, RESULT BYTES [, INPUT]: one checked INT 06h.
%macro service 5-6 0
[section .data]
%%call: db %1
        dw %2, %3, %4
        db %5
        dw %6
__SECT__
  mov bx, %%call
  call call_service
%endmacro

; service_without_arguments NUMBER, RESULT BYTES [, INPUT]
%macro service_without_arguments 2-3 0
  service %1, NO_BX, NO_CX, NO_DX, %2, %3
%endmacro

; input NAME, BYTES...: bytes placed at ES:DI before a call, after their count.
%macro input 2+
[section .data]
%1: db %%end - %%start
%%start: db %2
%%end:
__SECT__
%endmacro

section .text
%include "dos_io.inc"
%include "driver_start.inc"

start:
  mov sp, stack_top
  call shrink_block
  jc exit_failure
  call choose_driver
  jc exit_failure
  mov ax, buffer + 15
  shr ax, 4
  mov bx, cs
  add ax, bx
  mov [buffer_segment], ax
  mov ax, 3500h + SERVICE_VECTOR
  int 21h
  mov [vector06_before], bx
  mov [vector06_before + 2], es
  xor ah, ah
  int 1Ah
  mov [start_ticks], dx
  call run_driver
  jc exit_failure
  print "driver "
  call print_driver_name
  print " resident, return code 47h", 13, 10

  ; Services that work before service 1.
  service_without_arguments 30, 1
  service_without_arguments 22, 0, view_settings
  service_without_arguments 21, 9
  service 32, 1, NO_CX, NO_DX, 8
  service_without_arguments 8, 0, english
  service_without_arguments 16, 10

  mov ax, 3500h + TICK_VECTOR
  int 21h
  mov [vector1c_before], bx
  mov [vector1c_before + 2], es
  service_without_arguments 1, 0
  call hook_tick

  ; The advert of this adapter, then the board of the starting position, built by a turn.
  mov al, [last_result + 30 * RESULT_KEEP]
  mov [advert + 1 + advert_letter], al
  service_without_arguments 2, 0, advert
  service_without_arguments 23, 0
  service_without_arguments 4, 0
  mov al, RIGHT_HELD
  call wait_for_key_byte
  service_without_arguments 29, 0
  service_without_arguments 24, 0
  service 31, NO_BX, NO_CX, 0, 0
  ; Icons: the banner, the first icon, a king.
  service 3, 0, 0, 0, 0
  service 3, 1, 0, 2, 0
  service 3, 7, 33, 3, 0

  ; A user move: the pawn on 75 lifted and carried.
  service 26, 4 * 75, NO_CX, NO_DX, 0
  service 6, 1, NO_CX, NO_DX, 0
  mov al, LEFT_HELD
  call wait_for_key_byte
  service_without_arguments 27, 1
  service 28, 75, NO_CX, NO_DX, 1
  service_without_arguments 7, 0
  service_without_arguments 10, 4

  ; The host's own move and squares set: an empty square, the same piece again, another piece.
  service_without_arguments 25, 0, move_path
  service 5, 44, -2, 1, 1
  service 5, 44, -2, 1, 1
  service 5, 44, -3, 0, 1

  ; Menus and the pull-down bar.
  service_without_arguments 12, 0
  service_without_arguments 9, 0
  service 17, 0, 0, NO_DX, 0
  service_without_arguments 15, 0
  service_without_arguments 14, 0
  service_without_arguments 15, 0
  service 6, 0, NO_CX, NO_DX, 0
  service 13, 0, 0, 0500h, 1            ; the language menu, five items preset, the first chosen
  service 6, 0, NO_CX, NO_DX, 0
  call wait_for_bar
  service_without_arguments 11, 4
  service_without_arguments 20, 0

  ; Removal: the host's tick hook first, then the driver's hooks, then the driver.
  call unhook_tick
  service_without_arguments 19, 0
  mov al, TICK_VECTOR
  mov si, vector1c_before
  call check_vector
  service_without_arguments 0, 0
  mov al, SERVICE_VECTOR
  mov si, vector06_before
  call check_vector
  mov ax, 0003h
  int 10h

  call report
  ; How long the run took, for the benchmark's real-time factor.
  xor ah, ah
  int 1Ah
  mov ax, dx
  sub ax, [start_ticks]
  print "timer ticks counted by the BIOS: "
  call print_decimal
  call print_newline
  mov al, 0
  cmp word [failures], 0
  je exit
exit_failure:
  mov al, 1
exit:
  mov ah, 4Ch
  int 21h

; One INT 06h with the call record at BX: see the top of this file.
call_service:
  cld
  cli                                   ; the host's own work is no tick's business
  xor ax, ax
  mov al, [bx + C_SERVICE]
  mov [service_no], ax
  mov si, ax
  mov al, [bx + C_RESULT]
  mov [result_bytes + si], al
  shl si, 1
  inc word [calls + si]

  ; The buffer: the sentinel, with the input at ES:DI.
  mov es, [buffer_segment]
  xor di, di
  mov cx, BUFFER_BYTES
  mov al, SENTINEL
  rep stosb
  mov word [input_count], 0
  mov si, [bx + C_INPUT]
  test si, si
  jz .registers
  xor ch, ch
  mov cl, [si]
  mov [input_count], cx
  inc si
  mov [input_bytes], si
  mov di, RESULT_AT
  rep movsb

.registers:
  mov si, [call_count]
  inc word [call_count]
  and si, 3
  shl si, 1
  mov ax, [ax_patterns + si]
  mov [expected + R_AX], ax
  mov ax, [bp_patterns + si]
  mov [expected + R_BP], ax
  mov ax, [ds_patterns + si]
  mov [expected + R_DS], ax
  mov ax, [flag_patterns + si]
  mov [expected + R_FLAGS], ax
  mov ax, [bx + C_BX]
  mov [expected + R_BX], ax
  mov ax, [bx + C_CX]
  mov [expected + R_CX], ax
  mov ax, [bx + C_DX]
  mov [expected + R_DX], ax
  mov ax, [service_no]
  mov [expected + R_SI], ax
  mov word [expected + R_DI], RESULT_AT
  mov [expected + R_ES], es
  mov [expected + R_SS], ss
  mov [expected + R_SP], sp

  ; The free stack below SP: the pattern.
  push cs
  pop es
  mov di, stack_bottom
  mov cx, sp
  sub cx, di
  shr cx, 1
  mov ax, STACK_FILL
  rep stosw

  mov es, [expected + R_ES]
  mov bx, [expected + R_BX]
  mov cx, [expected + R_CX]
  mov dx, [expected + R_DX]
  mov si, [expected + R_SI]
  mov di, [expected + R_DI]
  mov bp, [expected + R_BP]
  push word [expected + R_FLAGS]
  popf
  ; The flags as this processor holds them (bits it keeps fixed read as it keeps them).
  pushf
  pop word [expected + R_FLAGS]
  mov ds, [expected + R_DS]
  mov ax, [cs:expected + R_AX]
  int SERVICE_VECTOR
  pushf
  mov [cs:got + R_AX], ax
  mov [cs:got + R_BX], bx
  mov [cs:got + R_CX], cx
  mov [cs:got + R_DX], dx
  mov [cs:got + R_SI], si
  mov [cs:got + R_DI], di
  mov [cs:got + R_BP], bp
  mov [cs:got + R_DS], ds
  mov [cs:got + R_ES], es
  mov [cs:got + R_SS], ss
  pop word [cs:got + R_FLAGS]
  mov [cs:got + R_SP], sp
  push cs
  pop ds
  cld
  ; The stack is measured before anything of the host's, or a tick, can push onto it.
  cli
  call check_stack
  call check_registers
  call check_buffer
  ret

check_registers:
  xor si, si
.next:
  mov ax, [expected + si]
  cmp ax, [got + si]
  je .same
  call begin_failure
  push si
  shl si, 2                             ; 8 bytes a name
  add si, register_names
  call print_asciz
  pop si
  print " was "
  call print_hex16
  print "h, now "
  mov ax, [got + si]
  call print_hex16
  print "h", 13, 10
.same:
  add si, 2
  cmp si, REGISTERS * 2
  jb .next
  ret

; The lowest word of the free stack no longer holding the pattern tells how deep the call went.
check_stack:
  push cs
  pop es
  mov di, stack_bottom
  mov cx, [expected + R_SP]
  sub cx, di
  shr cx, 1
  mov ax, STACK_FILL
  repe scasw
  je .found                             ; all of it still the pattern: DI is at SP
  sub di, 2                             ; the word that differs
.found:
  cmp di, stack_bottom
  jne .measure
  call begin_failure
  print "the stack ran past the bottom of the host's stack", 13, 10
.measure:
  mov ax, [expected + R_SP]
  sub ax, di
  mov si, [service_no]
  shl si, 1
  cmp ax, [deepest + si]
  jbe .done
  mov [deepest + si], ax
.done:
  ret

; Every byte of the buffer but the result still holds what the host put there; the result is
; kept for the report.
check_buffer:
  push es
  mov es, [buffer_segment]
  mov si, [service_no]
  mov ax, RESULT_KEEP
  mul si
  add ax, last_result
  mov di, ax                            ; DS:DI: where the result is kept
  xor dx, dx
  mov dl, [result_bytes + si]           ; DX: the bytes of the result
  ; Below the call's DI, and past both its result and its input, every byte is still the
  ; sentinel: two scans; the bytes between are looked at one by one.
  push di
  xor di, di
  mov cx, RESULT_AT
  call check_sentinel
  mov bp, [input_count]
  cmp bp, dx
  jae .longer
  mov bp, dx
.longer:
  add bp, RESULT_AT                     ; BP: the end of the bytes looked at one by one
  mov di, bp
  mov cx, BUFFER_BYTES
  sub cx, bp
  call check_sentinel
  pop di
  mov bx, RESULT_AT                     ; ES:BX: the byte looked at
.next:
  mov al, SENTINEL
  mov cx, bx
  sub cx, RESULT_AT                     ; CX: its offset from ES:DI of the call
  jb .compare
  cmp cx, dx
  jae .placed
  cmp cx, RESULT_KEEP
  jae .step
  mov al, [es:bx]
  mov [di], al
  inc di
  jmp .step
.placed:
  cmp cx, [input_count]
  jae .compare
  mov si, [input_bytes]
  add si, cx
  mov al, [si]
.compare:
  cmp [es:bx], al
  je .step
  call begin_failure
  print "wrote host memory at ES:"
  mov ax, bx
  call print_hex16
  print "h outside its result", 13, 10
.step:
  inc bx
  cmp bx, bp
  jb .next
  pop es
  ret

; ES:DI, CX bytes: each one that is not the sentinel is told as a stray write.
check_sentinel:
  mov al, SENTINEL
.scan:
  jcxz .done
  repe scasb
  je .done
  pusha
  call begin_failure
  print "wrote host memory at ES:"
  mov ax, di
  dec ax
  call print_hex16
  print "h outside its result", 13, 10
  popa
  jmp .scan
.done:
  ret

; Prints "service N, call C: " and counts a failure of the current service.
begin_failure:
  push ax
  push si
  inc word [failures]
  mov si, [service_no]
  mov byte [failed + si], 1
  print "service "
  mov ax, si
  call print_decimal
  print ", call "
  shl si, 1
  mov ax, [calls + si]
  call print_decimal
  print ": "
  pop si
  pop ax
  ret

; Polls service 18 until the key byte reads AL, idling two ticks between polls (the input it waits
; for is held longer than that).
wait_for_key_byte:
  mov [awaited_key], al
.poll:
  service_without_arguments 18, 1
  call first_result_byte
  cmp al, [awaited_key]
  je .done
  call idle_two_ticks
  jmp .poll
.done:
  ret

; Polls service 10 until the pointer is over the bar.
wait_for_bar:
  service_without_arguments 10, 4
  push es
  mov es, [buffer_segment]
  mov ax, [es:RESULT_AT + 2]
  pop es
  cmp ax, BAR_BOTTOM
  jbe .done
  call idle_two_ticks
  jmp wait_for_bar
.done:
  ret

; Waits for the second timer tick from now with interrupts enabled.
idle_two_ticks:
  sti
  hlt
  hlt
  ret

first_result_byte:
  push es
  mov es, [buffer_segment]
  mov al, [es:RESULT_AT]
  pop es
  ret

; The host's own tick hook, in front of the driver's, which it calls on.
hook_tick:
  mov ax, 3500h + TICK_VECTOR
  int 21h
  mov [driver_tick], bx
  mov [driver_tick + 2], es
  mov dx, tick_hook
  mov ax, 2500h + TICK_VECTOR
  int 21h
  ret

unhook_tick:
  push ds
  lds dx, [driver_tick]
  mov ax, 2500h + TICK_VECTOR
  int 21h
  pop ds
  ret

tick_hook:
  inc word [cs:host_ticks]
  jnz .chain
  mov word [cs:host_ticks], 1           ; counts on, never back to "no tick"
.chain:
  jmp far [cs:driver_tick]

; Vector AL must hold the far address at DS:SI.
check_vector:
  push ax
  mov ah, 35h
  int 21h
  pop ax
  cmp bx, [si]
  jne .moved
  mov dx, es
  cmp dx, [si + 2]
  je .done
.moved:
  inc word [failures]
  print "vector "
  call print_hex8
  print "h holds "
  mov dx, bx
  mov ax, es
  call print_far
  print ", not "
  mov dx, [si]
  mov ax, [si + 2]
  call print_far
  print " as before", 13, 10
.done:
  push cs
  pop es
  ret

; AX:DX as SSSS:OOOO.
print_far:
  call print_hex16
  push ax
  mov al, ':'
  call print_char
  mov ax, dx
  call print_hex16
  pop ax
  ret

; One line per service, then the summary.
report:
  xor bx, bx                            ; BX: the service
  xor cx, cx                            ; CX: services called
.line:
  mov si, bx
  shl si, 1
  cmp word [calls + si], 0
  je .next
  inc cx
  print "service "
  mov ax, bx
  call print_decimal
  print " ("
  mov si, [service_names + si]
  call print_asciz
  print "): "
  mov si, bx
  shl si, 1
  mov ax, [calls + si]
  call print_decimal
  print " call"
  cmp word [calls + si], 1
  je .one_call
  print "s"
.one_call:
  print ", wrote "
  call print_result
  print ", stack "
  mov ax, [deepest + si]
  call print_decimal
  print " bytes, "
  cmp byte [failed + bx], 0
  jne .failed
  print "ok", 13, 10
  jmp .next
.failed:
  print "FAILED", 13, 10
.next:
  inc bx
  cmp bx, SERVICES
  jb .line

  cmp cx, SERVICES
  je .all_called
  inc word [failures]
  print "not every service was called", 13, 10
.all_called:
  cmp word [host_ticks], 0
  jne .ticks
  inc word [failures]
  print "the host's tick hook never ran", 13, 10
.ticks:
  mov ax, cx
  call print_decimal
  cmp word [failures], 0
  jne .failures
  print " services, all registers, flags and stacks as left", 13, 10
  ret
.failures:
  print " services, "
  mov ax, [failures]
  call print_decimal
  print " failures", 13, 10
  ret

; The kept result of service BX: its bytes in hexadecimal, or "nothing".
print_result:
  pusha
  xor cx, cx
  mov cl, [result_bytes + bx]
  jcxz .nothing
  cmp cx, RESULT_KEEP
  jbe .bytes
  mov cx, RESULT_KEEP
.bytes:
  mov ax, RESULT_KEEP
  mul bx
  mov si, ax
  add si, last_result
.byte:
  lodsb
  call print_hex8
  dec cx
  jz .done
  mov al, ' '
  call print_char
  jmp .byte
.nothing:
  print "nothing"
.done:
  popa
  ret

section .data
; Four sets of the registers the arguments leave free, taken in turn; the flags: carry, parity,
; zero, interrupt / direction, interrupt, sign, overflow, auxiliary carry / carry, direction,
; interrupt / carry, parity, zero, sign, direction, with interrupts disabled.
ax_patterns: dw 1A2Bh, 0E5D4h, 0FFFFh, 0000h
bp_patterns: dw 5E6Fh, 0A190h, 0000h, 0FFFFh
ds_patterns: dw 1234h, 0EDCBh, 0000h, 0FFFFh
flag_patterns: dw 0247h, 0E92h, 0603h, 04C7h

register_names:
  db "AX", 0, 0, 0, 0, 0, 0
  db "BX", 0, 0, 0, 0, 0, 0
  db "CX", 0, 0, 0, 0, 0, 0
  db "DX", 0, 0, 0, 0, 0, 0
  db "SI", 0, 0, 0, 0, 0, 0
  db "DI", 0, 0, 0, 0, 0, 0
  db "BP", 0, 0, 0, 0, 0, 0
  db "DS", 0, 0, 0, 0, 0, 0
  db "ES", 0, 0, 0, 0, 0, 0
  db "SS", 0, 0, 0, 0, 0, 0
  db "SP", 0, 0, 0, 0, 0, 0
  db "flags", 0, 0, 0

service_names:
  dw .s0, .s1, .s2, .s3, .s4, .s5, .s6, .s7, .s8, .s9, .s10, .s11, .s12, .s13, .s14, .s15, .s16
  dw .s17, .s18, .s19, .s20, .s21, .s22, .s23, .s24, .s25, .s26, .s27, .s28, .s29, .s30, .s31, .s32
.s0: db "remove driver", 0
.s1: db "initialise", 0
.s2: db "show advert picture", 0
.s3: db "draw icon", 0
.s4: db "clear status line", 0
.s5: db "set square", 0
.s6: db "show pointer", 0
.s7: db "hide pointer", 0
.s8: db "load language file", 0
.s9: db "prepare the pull-down bar, mode 0", 0
.s10: db "read pointer position", 0
.s11: db "poll the pull-down bar", 0
.s12: db "prepare the pull-down bar, mode 1", 0
.s13: db "run menu", 0
.s14: db "show menu 19", 0
.s15: db "close the menu last drawn", 0
.s16: db "read language string 54", 0
.s17: db "show a menu", 0
.s18: db "read key byte", 0
.s19: db "remove timer and mouse hooks", 0
.s20: db "clear board", 0
.s21: db "read view settings", 0
.s22: db "write view settings", 0
.s23: db "load piece set", 0
.s24: db "redraw pieces", 0
.s25: db "move piece", 0
.s26: db "pointer onto square", 0
.s27: db "what is under the pointer", 0
.s28: db "lift and drag", 0
.s29: db "turn board", 0
.s30: db "read adapter letter", 0
.s31: db "redraw board", 0
.s32: db "read language name", 0

input view_settings, 08h, 00h, 28h, 00h, 03h, 00h, 01h, 00h, 00h   ; perspective, labels on
input english, "LANGUAGE\ENGLISH.LAN", 0
input advert, "ADVERTS\?AD1.LBM", 0
advert_letter equ 8                     ; the "?", the adapter letter of service 30
input move_path, 22, 32, 0              ; the pawn on 22 one row on

section .bss
buffer_segment: resw 1
service_no: resw 1
call_count: resw 1
input_bytes: resw 1
input_count: resw 1
failures: resw 1
start_ticks: resw 1
host_ticks: resw 1
expected: resw REGISTERS
got: resw REGISTERS
calls: resw SERVICES
deepest: resw SERVICES
vector06_before: resd 1
vector1c_before: resd 1
driver_tick: resd 1
stack_bottom: resb STACK_BYTES
stack_top:
buffer: resb BUFFER_BYTES + 15          ; from the first paragraph boundary in it
awaited_key: resb 1
failed: resb SERVICES
result_bytes: resb SERVICES
last_result: resb SERVICES * RESULT_KEEP
image_end:
