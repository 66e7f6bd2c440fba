; The sandbox: a small playable host. It runs the driver by EXEC and plays the game's opening
; part: the title, an advert, the language menu, then the chess board with the pieces in their
; starting position. Any piece can be carried anywhere: the driver's own drag and drop, with no
; rules. The right button turns the board; the bar's Game list starts again or quits.
cpu 286
org 100h

LEFT_HELD equ 0F7h
RIGHT_HELD equ 0F6h
BAR_BOTTOM equ 12                       ; the pointer is over the bar's headers up to this row
ADVERT_TICKS equ 27                     ; about a second and a half
BIOS_TICKS equ 6Ch                      ; the tick count at 0040:006Ch

; Menus (BX and CX of service 13 are twice the number) and the bar's Game list.
MENU_LANGUAGE equ 0
MENU_NEW_GAME equ 1
MENU_QUIT equ 11
YES equ 1
GAME_LIST equ 1
NEW_GAME_ENTRY equ 1
QUIT_ENTRY equ 5

; The view settings record of services 21 and 22.
V_GAME_KIND equ 5
V_ORIENTATION equ 7
V_PIECE_SET equ 8

section .text
%include "dos_io.inc"
%include "driver_start.inc"
%include "driver_calls.inc"

start:
  mov sp, stack_top
  call start_driver
  jc exit_failure

  driver 1
  driver 30
  mov al, [buffer]
  mov [advert_path + advert_letter], al
  mov si, advert_path
  call place_string
  driver 2
  call wait_advert
  ; A CGA menu gives the screen back by copying the hidden page onto it, which after the advert
  ; holds the advert's file as it was read: the piece set's slicing and an empty board first.
  cmp byte [advert_path + advert_letter], 'C'
  jne choose_language
  driver 23
  driver 20

choose_language:
  mov bx, MENU_LANGUAGE * 2
  call choose
  mov bl, [buffer]
  xor bh, bh
  driver 32, bx
  call place_language_path
  driver 8
  driver 9
  driver 6

new_game:
  driver 21
  mov byte [buffer + V_GAME_KIND], 0    ; chess labels
  mov byte [buffer + V_ORIENTATION], 0
  mov byte [buffer + V_PIECE_SET], 0
  driver 22
  driver 7
  driver 23
  call show_board

play:
  driver 18
  mov al, [buffer]
  cmp al, LEFT_HELD
  je .drag
  cmp al, RIGHT_HELD
  je .turn
  driver 10
  cmp word [buffer + 2], BAR_BOTTOM
  ja .idle
  driver 11
  cmp word [buffer], GAME_LIST
  jne .idle
  cmp word [buffer + 2], NEW_GAME_ENTRY
  je .new_game
  cmp word [buffer + 2], QUIT_ENTRY
  je .quit
.idle:
  sti
  hlt
  jmp play
.drag:
  ; Over anything but a piece, the drag does nothing and the button is still held.
  driver 27
  mov bl, [buffer]
  xor bh, bh
  driver 28, bx
  jmp .idle
.turn:
  driver 29
  jmp play
.new_game:
  mov bx, MENU_NEW_GAME * 2
  call confirm
  jne play
  jmp new_game
.quit:
  mov bx, MENU_QUIT * 2
  call confirm
  jne play
  driver 19
  driver 0
  mov ax, 0003h
  int 10h
  mov ax, 4C00h
  int 21h

exit_failure:
  mov ax, 4C01h
  int 21h

; Runs menu BX / 2 (the language menu when BX = 0) and shows the pointer again; the chosen item is
; the buffer's first byte.
choose:
  mov cx, bx
  driver 13, bx, cx
  driver 6
  ret

; ZF set when the user answered yes to menu BX / 2.
confirm:
  call choose
  cmp byte [buffer], YES
  ret

; The starting position on an empty board, shown with the banner.
show_board:
  driver 7
  driver 20
  mov bp, start_position
.piece:
  mov bl, [bp]
  test bl, bl
  jz .shown
  xor bh, bh
  mov cl, [bp + 1]
  neg cl                                ; service 5 takes the code negated
  driver 5, bx, cx, 2                   ; onto the hidden page only
  add bp, 2
  jmp .piece
.shown:
  driver 24
  driver 3, 0, 0, 0
  driver 6
  ret

; Waits ADVERT_TICKS timer ticks.
wait_advert:
  push es
  mov ax, 40h
  mov es, ax
  mov bx, [es:BIOS_TICKS]
.wait:
  sti
  hlt
  mov ax, [es:BIOS_TICKS]
  sub ax, bx
  cmp ax, ADVERT_TICKS
  jb .wait
  pop es
  ret

; "LANGUAGE\ENGLISH.LAN" into the buffer, from the language name there ("English "): the files
; carry the letters of the names, in capitals.
place_language_path:
  mov si, buffer
  mov di, language_path + language_folder_length
  mov cx, 8
.letter:
  lodsb
  and al, 0DFh                          ; capitals; anything but a letter stops
  cmp al, 'A'
  jb .named
  cmp al, 'Z'
  ja .named
  mov [di], al
  inc di
  loop .letter
.named:
  mov si, language_extension
.extension:
  lodsb
  mov [di], al
  inc di
  test al, al
  jnz .extension
  mov si, language_path
  jmp place_string

section .data
advert_path: db "ADVERTS\?AD1.LBM", 0
advert_letter equ 8                     ; the "?", the adapter letter of service 30
language_path: db "LANGUAGE\"
language_folder_length equ $ - language_path
  times 8 + 5 db 0                      ; the name, ".LAN" and the NUL
language_extension: db ".LAN", 0
; Square and piece code of every piece: the positive side on rows 1 and 2, the negative side,
; which moves first, on rows 7 and 8.
start_position:
  db 11, 5, 12, 3, 13, 4, 14, 6, 15, 7, 16, 4, 17, 3, 18, 5
  db 21, 2, 22, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2, 28, 2
  db 71, -2, 72, -2, 73, -2, 74, -2, 75, -2, 76, -2, 77, -2, 78, -2
  db 81, -5, 82, -3, 83, -4, 84, -6, 85, -7, 86, -4, 87, -3, 88, -5
  db 0

section .bss
buffer: resb 32
stack_bottom: resb 1024
stack_top:
image_end:
